# The library exports its two classes and nothing else: under GCC's names, and in the DLL also under
# Microsoft's (whose list microsoft_names_test checks). The DLL also needs only the system's DLLs
# and carries its version.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

if(LIBRARY MATCHES "\\.dll$")
  cmake_path(GET LIBRARY FILENAME name)
  expect_equal("The file's name" ${name} vesparol.dll)

  string(REPLACE . ", " version ${VERSION})
  must_run(${WINDRES} --input-format=coff --output-format=rc ${LIBRARY})
  expect_match("The version resource" "${out}" "FILEVERSION ${version}\n")

  must_run(${OBJDUMP} --private-headers ${LIBRARY})
  expect_match("The format" "${out}" "file format pei-i386")
  string(TOLOWER "${out}" lower)
  string(REGEX MATCHALL "dll name: [^\n]+" imports "${lower}")
  expect_match("The imports" "${imports}" kernel32)
  list(FILTER imports EXCLUDE REGEX ": (advapi32|kernel32|msvcrt|setupapi|version)\\.dll$")
  expect_equal("The list of other imports" "${imports}" "")

  string(REGEX MATCH "Name Pointer. Table\n([^\n]+\n)+" table "${out}")
  string(REGEX MATCHALL "\t[^\n]+" exports "${table}")
  expect_match("The exports" "${exports}" "\\?DoAnalysis@Tovask@vesparol@@")
  expect_match("The exports" "${exports}" "\\?\\?0Tovask2@vesparol@@")
  list(FILTER exports EXCLUDE REGEX " \\?(\\?[0-9A-Z_]|[A-Za-z0-9_]+@)(Tovask|Tovask2)@vesparol@@")
else()
  must_run(${NM} --dynamic --defined-only ${LIBRARY})
  string(REGEX MATCHALL "[^\n]+" exports "${out}")
endif()

expect_match("The exports" "${exports}" 6Tovask10DoAnalysis)
expect_match("The exports" "${exports}" 7Tovask214SetParameterEx)
list(FILTER exports EXCLUDE REGEX " _ZNK?8vesparol(6Tovask|7Tovask2)")
expect_equal("The list of other exports" "${exports}" "")
