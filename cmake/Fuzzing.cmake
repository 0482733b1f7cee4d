# The fuzz build (preset "fuzz", build-fuzz/): clang from Debian with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer. Every library is
# built instrumented (-fsanitize=fuzzer-no-link) so the fuzzer sees coverage
# inside the parsers; only the targets in fuzz/ link the fuzzer's main.
# `./test fuzz SECONDS` builds and runs them all.
option(SKYPORT_FUZZ "Build the libFuzzer targets in fuzz/ (needs clang)" OFF)
if(SKYPORT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SKYPORT_FUZZ needs clang (cmake --preset fuzz)")
  endif()
  # clang 14 cannot assemble coverage counters together with the function-type
  # check in files with coroutines ("Cannot represent a difference across
  # sections"), so that one check of UndefinedBehaviorSanitizer is left out.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # clang warns about things g++ does not; the g++ build keeps the warnings strict.
  list(REMOVE_ITEM SKYPORT_WARNINGS -Werror)
endif()
