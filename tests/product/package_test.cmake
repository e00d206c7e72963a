# The host shown in the README builds against the installed package, and runs.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

file(READ ${SOURCE_DIR}/README.md readme)
string(REGEX MATCH "```cpp\n([^`]+)```" _ "${readme}")
file(WRITE ${SCRATCH}/host/host.cpp "${CMAKE_MATCH_1}")
file(WRITE ${SCRATCH}/host/CMakeLists.txt [[
cmake_minimum_required(VERSION 3.25)
project(host LANGUAGES CXX)
find_package(vesparol 1 REQUIRED)
add_executable(host host.cpp)
target_link_libraries(host PRIVATE vesparol::vesparol)
]])

must_run(${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${SCRATCH}/installed)
# On Windows, hosts built by Microsoft's compiler link with the import library beside GCC's.
if(MICROSOFT_IMPORT_LIBRARY AND NOT EXISTS ${SCRATCH}/installed/${MICROSOFT_IMPORT_LIBRARY})
  message(SEND_ERROR "The package lacks ${MICROSOFT_IMPORT_LIBRARY}")
endif()
must_run(${CMAKE_COMMAND} -S host -B build -G ${GENERATOR} -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
  -DCMAKE_CXX_FLAGS=${CXX_FLAGS} -DCMAKE_PREFIX_PATH=${SCRATCH}/installed
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${SCRATCH}/installed/bin)
must_run(${CMAKE_COMMAND} --build build)

file(GLOB host ${SCRATCH}/installed/bin/host*)
must_run(${EMULATOR} ${host})
expect_match("The answer for an empty bed" "${out}" "^0 0 63[0-9] 87[0-9], skew -?0\n$")
