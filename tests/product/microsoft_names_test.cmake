# The DLL exports, under Microsoft's decorated names, exactly what a host built by Microsoft's
# compiler imports when it uses every member of the two classes, and the import library vesparol.lib
# offers just those names, from vesparol.dll. The compiler names them: clang in Microsoft mode
# compiles tests/msvc/every_member.cpp as C++14, as driver projects are, without optimisation so
# that no call is inlined away, and the object's undefined __imp_ symbols are the names the host
# would look for. The Visual C++ host, HOST_OBJECT, must import the same names, so that its run
# under Wine calls each of them.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

# Sets `imports` to the names that `object` imports, without their __imp_.
function(imports_of object)
  must_run(${LLVM_NM} --undefined-only ${object})
  string(REGEX MATCHALL "__imp_[^\n]+" imports "${out}")
  list(TRANSFORM imports REPLACE "^__imp_" "")
  if(NOT imports)
    message(FATAL_ERROR "${object} imports nothing:\n${out}")
  endif()
  return(PROPAGATE imports)
endfunction()

set(msvc ${SOURCE_DIR}/tests/msvc)
must_run(${CLANG} --target=i686-pc-windows-msvc -std=c++14 -O0 -isystem ${msvc}/include
  -I${SOURCE_DIR}/include -c ${msvc}/every_member.cpp -o every_member.obj)
imports_of(${HOST_OBJECT})
set(host_imports ${imports})
imports_of(every_member.obj)

# Reports the names that `names` lacks or has beyond `imports`.
function(expect_imported_names what names)
  set(missing ${imports})
  if(names)
    list(REMOVE_ITEM missing ${names})
  endif()
  set(extra ${names})
  list(REMOVE_ITEM extra ${imports})
  foreach(side missing extra)
    if(${side})
      list(JOIN ${side} "\n  " listed)
      message(SEND_ERROR "${what}, ${side}:\n  ${listed}")
    endif()
  endforeach()
endfunction()

expect_imported_names("The Visual C++ host's imports" "${host_imports}")

must_run(${OBJDUMP} --private-headers ${LIBRARY})
set(headers "${out}")
string(REGEX MATCH "Name Pointer. Table\n([^\n]+\n)+" name_table "${headers}")
string(REGEX MATCHALL "\\?[^\n]+" exports "${name_table}")
expect_imported_names("The DLL's Microsoft names" "${exports}")

# Each member of the import library is named for the DLL that it imports from.
must_run(${LLVM_NM} ${IMPORT_LIBRARY})
string(REGEX MATCHALL " __imp_[^\n]+" offers "${out}")
list(TRANSFORM offers REPLACE "^ __imp_" "")
expect_imported_names("The import library's names" "${offers}")
string(REGEX MATCHALL "[^\n]+:\n" members "${out}")
list(REMOVE_DUPLICATES members)
expect_equal("The DLL that the import library names" "${members}" "vesparol.dll:\n")
