# The DLL exports, under Microsoft's decorated names, exactly what a host built by Microsoft's
# compiler imports when it uses every member of the two classes. The compiler names them: clang in
# Microsoft mode compiles tests/msvc/every_member.cpp, without optimisation so that no call is
# inlined away, and the object's undefined __imp_ symbols are the names the host would look for.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(msvc ${SOURCE_DIR}/tests/msvc)
must_run(${CLANG} --target=i686-pc-windows-msvc -std=c++20 -O0 -I${msvc}/include
  -I${SOURCE_DIR}/include -c ${msvc}/every_member.cpp -o every_member.obj)
must_run(${LLVM_NM} --undefined-only every_member.obj)
string(REGEX MATCHALL "__imp_[^\n]+" imports "${out}")
list(TRANSFORM imports REPLACE "^__imp_" "")
if(NOT imports)
  message(FATAL_ERROR "every_member.obj imports nothing:\n${out}")
endif()

must_run(${OBJDUMP} --private-headers ${LIBRARY})
string(REGEX MATCH "Name Pointer. Table\n([^\n]+\n)+" table "${out}")
string(REGEX MATCHALL "\\?[^\n]+" exports "${table}")

set(missing ${imports})
if(exports)
  list(REMOVE_ITEM missing ${exports})
endif()
set(extra ${exports})
list(REMOVE_ITEM extra ${imports})
foreach(side missing extra)
  if(${side})
    list(JOIN ${side} "\n  " names)
    message(SEND_ERROR "The DLL's Microsoft names, ${side}:\n  ${names}")
  endif()
endforeach()
