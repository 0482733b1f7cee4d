# Build checks of the layer rules, run by CTest with every other test.
#
# PublicGameHeadersKeepLibrariesOut: every public header of a game folder,
# compiled with its target's include paths, must reach no SDL, GL/epoxy,
# Bullet, FreeType, HarfBuzz, ENet or nlohmann-json header, however deep.
# Headers under detail/ are private: only .cpp files include them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(SKYPORT_GAME_TARGETS game_core game_track game_cars game_race game_ui game_garage game_trials
    game_online game_platform game_root)

set(configs "")
foreach(target ${SKYPORT_GAME_TARGETS})
  get_target_property(folder ${target} SKYPORT_FOLDER)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(includes "$<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>")
  else()
    set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  endif()
  set(config ${PROJECT_BINARY_DIR}/layer-checks/${target}.headers)
  file(GENERATE OUTPUT ${config}
    CONTENT "folder=${PROJECT_SOURCE_DIR}/${folder}\ninclude=$<JOIN:${includes},;>\n")
  list(APPEND configs ${config})
endforeach()

# The libraries' own include paths, so a header that reaches one resolves and
# is named rather than failing to compile.
set(library_includes "")
foreach(library SDL2::SDL2 PkgConfig::EPOXY PkgConfig::BULLET Freetype::Freetype PkgConfig::HARFBUZZ
                PkgConfig::ENET nlohmann_json::nlohmann_json)
  string(APPEND library_includes "$<JOIN:$<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>,\n>\n")
endforeach()
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/layer-checks/libraries.include CONTENT "${library_includes}")

add_test(NAME PublicGameHeadersKeepLibrariesOut
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/check_public_headers.py
          --compiler ${CMAKE_CXX_COMPILER} --std ${CMAKE_CXX_STANDARD} --source-root ${PROJECT_SOURCE_DIR}
          --library-includes ${PROJECT_BINARY_DIR}/layer-checks/libraries.include ${configs})
set_tests_properties(PublicGameHeadersKeepLibrariesOut PROPERTIES TIMEOUT 60 LABELS layers COST 20)

# ForwardHeadersAreUpToDate: each module's <Name>Fwd.h declares the classes
# and structs it defines, and no other header declares a project type itself.
add_test(NAME ForwardHeadersAreUpToDate
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/forward-headers/update-forward-headers
          --check --root ${PROJECT_SOURCE_DIR})
set_tests_properties(ForwardHeadersAreUpToDate PROPERTIES TIMEOUT 60 LABELS layers)
