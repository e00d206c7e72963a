# The DLL exports, under Microsoft's decorated names, exactly what a host built by Microsoft's
# compiler imports when it uses every member of the two classes, and the import library vesparol.lib
# offers just those names, from vesparol.dll. The compiler names them: clang in Microsoft mode
# compiles tests/msvc/every_member.cpp as C++14, as driver projects are, without optimisation so
# that no call is inlined away, and the object's undefined __imp_ symbols are the names the host
# would look for. The Visual C++ host, HOST_OBJECT, must import the same names, so that its run
# under Wine calls each of them.
#
# Each name must also lead to the right code. Microsoft's name for a member shares its address in
# the DLL with GCC's name for the same member, except a constructor's, which leads to a wrapper of
# its own (microsoft_constructors.cpp says why). And every member that GCC exports has a Microsoft
# twin, so that a member added to the header without one shows.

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

# Sets `member` to the member that an exported name stands for, demangled, such as
# vesparol::Tovask::GetRegion, and `constructor` to whether it is one. A constructor's member keeps
# its parameters, spelt as GCC's demangler spells them: Microsoft's constructors are wrappers at
# addresses of their own, so only the parameters tell overloads apart.
function(member_of name)
  if(name MATCHES "^\\?")
    must_run(${LLVM_UNDNAME} ${name})
    string(REGEX REPLACE "^[^\n]*\n([^\n]*).*" "\\1" demangled "${out}")
    string(REGEX REPLACE "(class|struct) " "" demangled "${demangled}")
    string(REGEX REPLACE " ([&*])" "\\1" demangled "${demangled}")
    string(REPLACE "(void)" "()" demangled "${demangled}")
  else()
    must_run(${CXXFILT} ${name})
    string(STRIP "${out}" demangled)
  endif()
  if(NOT demangled MATCHES "([^ (]+)(\\([^)]*\\))")
    message(FATAL_ERROR "The export ${name} does not demangle to a member: '${demangled}'")
  endif()
  set(member ${CMAKE_MATCH_1})
  set(parameters ${CMAKE_MATCH_2})
  set(constructor FALSE)
  if(member MATCHES "::([A-Za-z0-9_]+)::([A-Za-z0-9_]+)$")
    if(CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
      set(constructor TRUE)
      string(APPEND member "${parameters}")
    endif()
  endif()
  return(PROPAGATE member constructor)
endfunction()

# The Export Address Table gives each ordinal its address, and the name table each name its ordinal.
string(REGEX MATCH "Export Address Table -- [^\n]*\n([^\n]+\n)+" address_table "${headers}")
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" addresses "${address_table}")
foreach(entry IN LISTS addresses)
  if(entry MATCHES "^\\[ *([0-9]+)\\] \\+base\\[ *[0-9]+\\] ([0-9a-f]+) Export RVA$")
    set(address_of_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
  endif()
endforeach()
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" named "${name_table}")
set(microsoft_ordinals "")
set(gcc_ordinals "")
foreach(entry IN LISTS named)
  if(NOT entry MATCHES "^\\[ *([0-9]+)\\] ([^ ]+)$")
    message(FATAL_ERROR "An export that cannot be read: '${entry}'")
  endif()
  set(ordinal ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  if(NOT DEFINED address_of_${ordinal})
    message(FATAL_ERROR "No address for ${name}, ordinal ${ordinal}, in:\n${address_table}")
  endif()
  set(name_of_${ordinal} ${name})
  member_of(${name})
  set(member_of_${ordinal} ${member})
  set(constructor_${ordinal} ${constructor})
  if(name MATCHES "^\\?")
    set(side microsoft)
  else()
    set(side gcc)
  endif()
  list(APPEND ${side}_ordinals ${ordinal})
  list(APPEND ${side}_at_${address_of_${ordinal}} ${ordinal})
endforeach()
if(NOT microsoft_ordinals OR NOT gcc_ordinals)
  message(FATAL_ERROR "The DLL's exports lack Microsoft's or GCC's names:\n${name_table}")
endif()

# Sets `twin` to the first export among `ordinals` that stands for one of `members`, or to "", and
# `found` to what all of them stand for.
function(find_twin ordinals members)
  set(twin "")
  set(found "")
  foreach(other IN LISTS ordinals)
    list(APPEND found "${name_of_${other}} (${member_of_${other}})")
    if(member_of_${other} IN_LIST members AND twin STREQUAL "")
      set(twin ${name_of_${other}})
    endif()
  endforeach()
  list(JOIN found ", " found)
  if(found STREQUAL "")
    set(found "no export of GCC's")
  endif()
  return(PROPAGATE twin found)
endfunction()

foreach(ordinal IN LISTS microsoft_ordinals)
  set(name ${name_of_${ordinal}})
  set(address ${address_of_${ordinal}})
  set(member ${member_of_${ordinal}})
  if(constructor_${ordinal})
    if(DEFINED gcc_at_${address})
      find_twin("${gcc_at_${address}}" "")
      message(SEND_ERROR "${name} leads to GCC's ${found}, which gives no `this` back, not to a "
        "wrapper that does")
    endif()
    continue()
  endif()
  # Tovask2 adds no member to Tovask, so its destructor and assignments may be Tovask's own.
  set(members ${member})
  if(member MATCHES "^vesparol::Tovask2::(~Tovask2|operator=)$")
    string(REPLACE Tovask2 Tovask base ${member})
    list(APPEND members ${base})
  endif()
  find_twin("${gcc_at_${address}}" "${members}")
  if(twin STREQUAL "")
    list(JOIN members " or " wanted)
    message(SEND_ERROR "${name} leads to ${found}, at ${address}, not to GCC's ${wanted}")
  endif()
endforeach()

# GCC's base-object constructors and destructors (C2, D2) serve classes derived from Tovask, and
# Microsoft's compiler never calls them. A complete object's constructor has its Microsoft twin in a
# wrapper, at an address of its own.
foreach(ordinal IN LISTS gcc_ordinals)
  set(name ${name_of_${ordinal}})
  set(member ${member_of_${ordinal}})
  if(name MATCHES "[CD]2E" AND (constructor_${ordinal} OR member MATCHES "::~[A-Za-z0-9_]+$"))
    continue()
  endif()
  if(constructor_${ordinal})
    find_twin("${microsoft_ordinals}" "${member}")
    set(where "among the DLL's exports")
  else()
    find_twin("${microsoft_at_${address_of_${ordinal}}}" "${member}")
    set(where "at its address, ${address_of_${ordinal}}")
  endif()
  if(twin STREQUAL "")
    message(SEND_ERROR "${name}, ${member}, has no twin under Microsoft's names ${where}: give it "
      "one in src/host/microsoft_names.def, and a call in tests/msvc/every_member.cpp")
  endif()
endforeach()
