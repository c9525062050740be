# The CMake package of the installed libraries, so that another project can
#   find_package(limbwright 0.3 CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE limbwright::lw_description)
# and get the library, the ones below it and their include directory. The
# targets are limbwright::lw_toolkit, lw_model, lw_description, lw_tool_lib
# and lw_rig. Versions with the same major and minor number are compatible.
include(CMakePackageConfigHelpers)

set(LW_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/limbwright")

install(EXPORT limbwright-targets
        NAMESPACE limbwright::
        FILE limbwright-targets.cmake
        DESTINATION "${LW_PACKAGE_DIR}")

configure_package_config_file(
  "${PROJECT_SOURCE_DIR}/cmake/limbwright-config.cmake.in"
  "${PROJECT_BINARY_DIR}/limbwright-config.cmake"
  INSTALL_DESTINATION "${LW_PACKAGE_DIR}")
write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/limbwright-config-version.cmake"
  VERSION "${PROJECT_VERSION}"
  COMPATIBILITY SameMinorVersion)

install(FILES "${PROJECT_BINARY_DIR}/limbwright-config.cmake"
              "${PROJECT_BINARY_DIR}/limbwright-config-version.cmake"
        DESTINATION "${LW_PACKAGE_DIR}")
