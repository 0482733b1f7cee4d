# One library target per source folder.
#
#   skyport_module(<target> [DEPS <targets...>] [PRIVATE_DEPS <targets...>] [TEST_DEPS <targets...>])
#
# Sources are the folder's *.cpp files; *Test.cpp files beside them form the
# folder's GoogleTest executable <target>_tests, registered with CTest. A folder
# with no sources yet becomes an interface target so that dependants link today.
set(SKYPORT_WARNINGS -Wall -Wextra -Werror -Wno-error=deprecated-declarations)

function(skyport_module target)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()

  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${SKYPORT_WARNINGS})
    target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()

  if(tests)
    add_executable(${target}_tests ${tests})
    target_compile_options(${target}_tests PRIVATE ${SKYPORT_WARNINGS})
    target_link_libraries(${target}_tests PRIVATE ${target} ${M_PRIVATE_DEPS} ${M_TEST_DEPS}
                          GTest::gtest_main GTest::gmock)
    target_compile_definitions(${target}_tests PRIVATE
      SKYPORT_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SKYPORT_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
    gtest_discover_tests(${target}_tests
      WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
  endif()
endfunction()
