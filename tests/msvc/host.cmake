# The Visual C++ host, scan_host.cpp, and the previews that it scans. The native build compiles it
# with the system's compiler against the Linux library, and its test keeps the previews and their
# answers. The win32 build compiles it as a Visual C++ driver would be: clang in Microsoft mode,
# lld-link, the DLL's import library and Microsoft's runtime from msvcrt.dll. Its test runs it
# under Wine on the same previews and wants the same answers, byte for byte.

set(msvc_folder ${CMAKE_CURRENT_LIST_DIR})
set(msvc_host_source ${msvc_folder}/scan_host.cpp)
# As driver projects often do, the host stays with C++14.
set(msvc_host_standard 14)

if(NOT CMAKE_CROSSCOMPILING)
  add_executable(draw-host-previews ${msvc_folder}/draw_previews.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/film.cpp ${PROJECT_SOURCE_DIR}/tests/support/scene.cpp)
  target_include_directories(draw-host-previews PRIVATE ${PROJECT_SOURCE_DIR}/tests
    ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)

  # Like a driver, the host sees only the headers and the library file, not the target's
  # requirements, which would raise the standard to the library's own.
  add_executable(vesparol-msvc-host ${msvc_host_source})
  target_include_directories(vesparol-msvc-host PRIVATE ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(vesparol-msvc-host PRIVATE $<TARGET_FILE:vesparol>)
  add_dependencies(vesparol-msvc-host vesparol)
  set_target_properties(vesparol-msvc-host PROPERTIES CXX_STANDARD ${msvc_host_standard})
  target_compile_options(vesparol-msvc-host PRIVATE -fno-exceptions)

  vesparol_add_product_test(msvc_host -DDRAW=$<TARGET_FILE:draw-host-previews>
    -DHOST=$<TARGET_FILE:vesparol-msvc-host>)
  return()
endif()

set(VESPAROL_NATIVE_BUILD_DIR ${PROJECT_SOURCE_DIR}/build CACHE PATH
  "The native build, whose previews and answers the Visual C++ host's under Wine must equal")

# cmake/llvm_tools.cmake finds clang++ and llvm-dlltool for the DLL; only the host needs a linker.
vesparol_find_llvm_tool(VESPAROL_LLD_LINK lld-link lld)

set(scratch ${CMAKE_CURRENT_BINARY_DIR}/msvc_host)
set(runtime_library ${scratch}/msvcrt.lib)
set(msvc_host_object ${scratch}/scan_host.obj)
set(host ${PROJECT_BINARY_DIR}/vesparol-msvc-host.exe)
set(import_library $<TARGET_FILE_DIR:vesparol>/vesparol.lib)

# MinGW's libmsvcrt.a lacks what clang asks for, so the runtime's import library is made from the
# few functions that the host calls.
add_custom_command(OUTPUT ${runtime_library}
  COMMAND ${VESPAROL_LLVM_DLLTOOL} -m i386 -d ${msvc_folder}/msvcrt.def -l ${runtime_library}
  DEPENDS ${msvc_folder}/msvcrt.def VERBATIM)

# No C++ library exists for the target, so include/ gives the two standard headers that the public
# headers use. Exceptions would need Microsoft's runtime support. Unoptimised, as in a driver's
# debug build, the host calls each of Tovask2's implicit members in the DLL instead of inlining it,
# and so every name that the DLL exports for such hosts; microsoft_names_test reads the object to
# make sure.
add_custom_command(OUTPUT ${msvc_host_object}
  COMMAND ${VESPAROL_CLANG} --target=i686-pc-windows-msvc -std=c++${msvc_host_standard} -O0
    -fno-exceptions -Wall -Wextra -Wpedantic -Werror -isystem ${msvc_folder}/include
    -I ${PROJECT_SOURCE_DIR}/include -MD -MF ${msvc_host_object}.d -c ${msvc_host_source}
    -o ${msvc_host_object}
  DEPFILE ${msvc_host_object}.d
  DEPENDS ${msvc_host_source} VERBATIM)

# The program starts at its own entry point, since no start-up code of Microsoft's runtime exists
# here to link.
add_custom_command(OUTPUT ${host}
  COMMAND ${VESPAROL_LLD_LINK} /nologo /subsystem:console /entry:HostEntry /nodefaultlib
    /out:${host} ${msvc_host_object} ${import_library} ${runtime_library}
  DEPENDS ${msvc_host_object} ${runtime_library} ${import_library} vesparol VERBATIM)
add_custom_target(vesparol-msvc-host ALL DEPENDS ${host})

vesparol_add_product_test(msvc_host -DHOST=${host}
  -DLINUX_SIDE=${VESPAROL_NATIVE_BUILD_DIR}/tests/msvc_host_test)
