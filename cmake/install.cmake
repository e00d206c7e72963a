# Installs the library and its headers, for find_package(vesparol) and the target
# vesparol::vesparol. The library depends on no other package, so its export file is the whole
# package configuration.

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/vesparol)

install(TARGETS vesparol EXPORT vesparol INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(WIN32)
  # The import library for hosts built by Microsoft's compiler, which find_package does not offer.
  install(FILES $<TARGET_FILE_DIR:vesparol>/vesparol.lib TYPE LIB)
endif()
install(DIRECTORY include/vesparol TYPE INCLUDE)
install(EXPORT vesparol NAMESPACE vesparol:: FILE vesparolConfig.cmake DESTINATION ${package_folder})

write_basic_package_version_file(vesparolConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vesparolConfigVersion.cmake DESTINATION ${package_folder})
