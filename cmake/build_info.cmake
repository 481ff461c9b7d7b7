# Build identification: the source revision and its commit date, written into a
# small generated source at every build and rewritten only when they change, so
# that `-v` and the About box name the revision that was actually built.
#
# Included by the top-level CMakeLists.txt, it defines the target
# tendalux_build_info and the variable TENDALUX_BUILD_INFO_SOURCE; run with
# `cmake -P` (by that target), it writes the source.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
  execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse HEAD
    OUTPUT_VARIABLE GIT_SHA1 OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND git -C "${SOURCE_DIR}" log -1 --format=%cd --date=iso
    OUTPUT_VARIABLE GIT_DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT GIT_SHA1)
    set(GIT_SHA1 "unknown")
    set(GIT_DATE "unknown")
  endif()
  file(CONFIGURE OUTPUT "${OUTPUT}" @ONLY CONTENT
"// Generated at build time by cmake/build_info.cmake; do not edit.
#include \"window_services/build_info.h\"

const char *const g_GIT_SHA1 = \"@GIT_SHA1@\";
const char *const g_GIT_DATE = \"@GIT_DATE@\";
")
  return()
endif()

set(TENDALUX_BUILD_INFO_SOURCE ${CMAKE_BINARY_DIR}/generated/build_info.cpp)
add_custom_target(tendalux_build_info
  BYPRODUCTS ${TENDALUX_BUILD_INFO_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DOUTPUT=${TENDALUX_BUILD_INFO_SOURCE} -P ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Reading the source revision"
  VERBATIM)
