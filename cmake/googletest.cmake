# Provides GTest::gmock and GTest::gmock_main. Debian has them ready-built for Linux only; for
# Windows it has their sources.

if(CMAKE_CROSSCOMPILING)
  set(VESPAROL_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's source tree")
  set(INSTALL_GTEST OFF)
  add_subdirectory(${VESPAROL_GOOGLETEST_SOURCES} googletest EXCLUDE_FROM_ALL SYSTEM)
  foreach(library gtest gmock gmock_main)
    target_compile_options(${library} PRIVATE -w -O1)
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()
