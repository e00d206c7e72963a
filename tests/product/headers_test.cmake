# The public headers compile cleanly as C++14, C++17 and C++20, each on its own and all together,
# with GCC and clang for 64-bit Linux, MinGW-w64 for 32-bit Windows, and clang in Microsoft mode.
# That mode stands in for the compiler that Windows drivers are built with, which defaults to
# C++14. The headers' layout checks hold on each.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

function(find_compiler variable)
  find_program(${variable} NAMES ${ARGN} NO_CACHE)
  if(NOT ${variable})
    string(JOIN " or " names ${ARGN})
    message(FATAL_ERROR "No ${names} here: tools/install-packages native windows installs it")
  endif()
  return(PROPAGATE ${variable})
endfunction()

find_compiler(gcc g++)
find_compiler(clang clang++)
find_compiler(mingw i686-w64-mingw32-g++-posix i686-w64-mingw32-g++)

set(warnings -Wall -Wextra -Wpedantic -Werror)
# Microsoft mode has no C++ library here; tests/msvc/include stands in for the two headers used.
set(compilers
  "${gcc}"
  "${clang}"
  "${mingw}"
  "${clang}|--target=i686-pc-windows-msvc|-I${SOURCE_DIR}/tests/msvc/include")

# Each header alone shows that it includes what it needs. All three together also show that the
# comparisons of RegionTypedef weigh every field.
foreach(header tovask records parameters)
  file(WRITE ${SCRATCH}/${header}.cpp "#include \"vesparol/${header}.h\"\n")
endforeach()
file(WRITE ${SCRATCH}/all.cpp [[
#include "vesparol/parameters.h"
#include "vesparol/records.h"
#include "vesparol/tovask.h"

namespace {

using vesparol::RegionTypedef;

constexpr RegionTypedef kRegion{1, 2, 3, 4, 0.5, 6, 7};

static_assert(kRegion == RegionTypedef{1, 2, 3, 4, 0.5, 6, 7}, "equal records compare equal");
static_assert(!(kRegion != RegionTypedef{1, 2, 3, 4, 0.5, 6, 7}), "!= is the opposite of ==");
static_assert(kRegion != RegionTypedef{0, 2, 3, 4, 0.5, 6, 7}, "== weighs left");
static_assert(kRegion != RegionTypedef{1, 0, 3, 4, 0.5, 6, 7}, "== weighs top");
static_assert(kRegion != RegionTypedef{1, 2, 0, 4, 0.5, 6, 7}, "== weighs right");
static_assert(kRegion != RegionTypedef{1, 2, 3, 0, 0.5, 6, 7}, "== weighs bottom");
static_assert(kRegion != RegionTypedef{1, 2, 3, 4, 0.25, 6, 7}, "== weighs skew");
static_assert(kRegion != RegionTypedef{1, 2, 3, 4, 0.5, 0, 7}, "== weighs type");
static_assert(kRegion != RegionTypedef{1, 2, 3, 4, 0.5, 6, 0}, "== weighs colourType");
static_assert(!(kRegion == RegionTypedef{1, 2, 3, 4, 0.5, 6, 0}), "== tells unequal records apart");

}  // namespace
]])

# The compiler's words are shown as they come, and any word at all is a failure.
set(failures 0)
foreach(compiler IN LISTS compilers)
  string(REPLACE "|" ";" command "${compiler}")
  foreach(standard 14 17 20)
    foreach(source tovask records parameters all)
      set(compile ${command} -std=c++${standard} ${warnings} -fsyntax-only -I${SOURCE_DIR}/include
        ${source}.cpp)
      run(${compile})
      if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
        string(REPLACE ";" " " shown "${compile}")
        message(NOTICE "${shown}\nended with ${status}:\n${out}${err}")
        math(EXPR failures "${failures} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} compilations of the public headers were not clean")
endif()
