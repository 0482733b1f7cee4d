# One library target per source folder.
#
#   skyport_module(<target> [DEPS <targets...>] [PRIVATE_DEPS <targets...>] [TEST_DEPS <targets...>])
#
# Sources are the folder's *.cpp files; *Test.cpp files beside them form the
# folder's GoogleTest executable <target>_tests, registered with CTest. A folder
# with no sources yet becomes an interface target so that dependants link today.
#
# Include rule: a target sees only its own folder and the folders of the
# targets it links (through PUBLIC deps, transitively). Each target gets an
# include root of its own in the build tree, holding one link named like its
# folder path, e.g.
#   build/include/game_track/track          -> <src>/track
#   build/include/engine_scene/engine/scene -> <src>/engine/scene
# so `#include "track/TrackPath.h"` keeps its spelling and resolves only where
# game_track is linked. There is no include path to the source tree itself.
set(SKYPORT_WARNINGS -Wall -Wextra -Werror -Wno-error=deprecated-declarations)
# g++ 12 at -O3 (the Release build of bench/run) reports impossible sizes
# inside inlined std::string and std::vector code; they stay warnings there.
list(APPEND SKYPORT_WARNINGS
  "$<$<CONFIG:Release>:-Wno-error=restrict;-Wno-error=array-bounds;-Wno-error=stringop-overflow;-Wno-error=stringop-overread;-Wno-error=maybe-uninitialized>")
set(SKYPORT_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include)

# Precompiled headers: the standard library's headers took about 40 % of a
# source file's build, and GoogleTest about two seconds of every test file's.
# They are compiled twice a build, once for the libraries and once with
# GoogleTest for the tests, and every module reuses one of the two. Over a
# precompiled header g++ 12 loses track of which inlined standard-library
# code came from a system header, and reports that code's impossible string
# sizes against ours, so those checks are off where the headers are used
# (the sanitizer build still checks every bound as it runs).
set(SKYPORT_PCH_OPTIONS
  "$<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds;-Wno-restrict;-Wno-stringop-overflow;-Wno-stringop-overread>")
set(SKYPORT_PCH_HEADERS <algorithm> <array> <chrono> <cmath> <cstdint> <deque> <filesystem> <functional>
  <iomanip> <map> <memory> <optional> <set> <span> <sstream> <string> <string_view> <unordered_map>
  <variant> <vector>)

# skyport_precompiled_headers()
# Makes the two headers' targets. Called once every project-wide compile
# option is set (the fuzz build's sanitizers come last), since a precompiled
# header is only used by files built with the options it was built with.
function(skyport_precompiled_headers)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pch/Empty.cpp CONTENT "")
  add_library(skyport_pch OBJECT ${PROJECT_BINARY_DIR}/pch/Empty.cpp)
  target_compile_options(skyport_pch PRIVATE ${SKYPORT_WARNINGS} ${SKYPORT_PCH_OPTIONS})
  target_precompile_headers(skyport_pch PRIVATE ${SKYPORT_PCH_HEADERS})
  add_library(skyport_test_pch OBJECT ${PROJECT_BINARY_DIR}/pch/Empty.cpp)
  target_compile_options(skyport_test_pch PRIVATE ${SKYPORT_WARNINGS} ${SKYPORT_PCH_OPTIONS})
  target_link_libraries(skyport_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(skyport_test_pch PRIVATE ${SKYPORT_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

# skyport_include_root(<target> <folder> <PUBLIC|INTERFACE|PRIVATE>)
# Gives <target> the include root that exposes <folder> (a path relative to
# the project root) under its own name.
function(skyport_include_root target folder scope)
  set(root ${SKYPORT_INCLUDE_ROOTS}/${target})
  set(link ${root}/${folder})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} current)
  else()
    set(current "")
  endif()
  if(NOT current STREQUAL "${PROJECT_SOURCE_DIR}/${folder}")
    file(REMOVE ${link})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
  set_property(TARGET ${target} PROPERTY SKYPORT_FOLDER ${folder})
endfunction()

function(skyport_module target)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})

  if(sources)
    add_library(${target} STATIC ${sources})
    skyport_include_root(${target} ${folder} PUBLIC)
    target_compile_options(${target} PRIVATE ${SKYPORT_WARNINGS} ${SKYPORT_PCH_OPTIONS})
    target_precompile_headers(${target} REUSE_FROM skyport_pch)
    target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    skyport_include_root(${target} ${folder} INTERFACE)
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY SKYPORT_MODULES ${target})

  if(tests)
    add_executable(${target}_tests ${tests})
    target_compile_options(${target}_tests PRIVATE ${SKYPORT_WARNINGS} ${SKYPORT_PCH_OPTIONS})
    target_link_libraries(${target}_tests PRIVATE ${target} ${M_PRIVATE_DEPS} ${M_TEST_DEPS}
                          GTest::gtest_main GTest::gmock)
    target_precompile_headers(${target}_tests REUSE_FROM skyport_test_pch)
    target_compile_definitions(${target}_tests PRIVATE
      SKYPORT_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SKYPORT_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
    gtest_discover_tests(${target}_tests
      WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
  endif()
endfunction()
