# lw_add_subsystem(<target> <dir> [DEPS <targets>...])
#
# Builds one static library from every .cpp below <dir>. Headers are
# included by their path from the project root, e.g.
#   #include "toolkit/text/ZtStr.h"
# The library is installed with its headers and exported in the set
# limbwright-targets, which cmake/LimbwrightPackage.cmake installs as the
# CMake package.
include(GNUInstallDirs)

function(lw_add_subsystem target dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    set(sources "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/limbwright>)
  target_compile_features(${target} PUBLIC cxx_std_17)
  if(ARG_DEPS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  endif()
  if(LW_SANITIZE)
    # Whatever links an instrumented library needs the sanitizer runtimes.
    target_link_options(${target} INTERFACE -fsanitize=address,undefined)
  endif()
  install(TARGETS ${target} EXPORT limbwright-targets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  # Headers keep their path from the project root, as they include each
  # other by it.
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${dir}")
  install(DIRECTORY "${dir}/" DESTINATION
          "${CMAKE_INSTALL_INCLUDEDIR}/limbwright/${rel}"
          FILES_MATCHING PATTERN "*.h")
endfunction()
