# A precompiled header for the test programs (GCC): GoogleTest, the JSON library, fmt and the
# standard headers most tests include are parsed once per build instead of once per test unit.
# Every test target reuses it, so the host below takes the flags the tests take. GCC refuses a
# precompiled header built without a macro the unit defines and the headers read (SDL's feature
# macros for the C library), so a test that links SDL parses its headers as before; clang checks
# macros more strictly, so its builds parse them as before too.
option(TILEVO_TEST_PCH "Precompile the test programs' third-party headers (GCC)" ON)

# Sets out to TRUE when target links SDL, directly or through the libraries it links.
function(tilevo_links_sdl target out)
  set(pending ${target})
  set(seen)
  while(pending)
    list(POP_FRONT pending item)
    if(item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "SDL2")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    get_target_property(type ${item} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${item} LINK_LIBRARIES)
    endif()
    get_target_property(interface_links ${item} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface_links)
      if(link AND NOT link MATCHES "NOTFOUND$")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Called once every test target exists (they gain links after tilevo_tests made them).
function(tilevo_precompile_tests)
  if(NOT TILEVO_TEST_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(stub "${CMAKE_BINARY_DIR}/pch/tilevo_test_pch.cpp")
  file(CONFIGURE OUTPUT "${stub}" CONTENT "// The unit that builds the tests' precompiled header.\n")
  add_library(tilevo_test_pch STATIC "${stub}")
  target_link_libraries(tilevo_test_pch PRIVATE tilevo_options tilevo_test_options fmt::fmt
    nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
  target_precompile_headers(tilevo_test_pch PRIVATE
    <algorithm> <filesystem> <functional> <map> <memory> <optional> <string> <string_view>
    <vector> <fmt/format.h> <nlohmann/json.hpp> <gtest/gtest.h> <gmock/gmock.h>)
  # ccache reads the precompiled header through -fpch-preprocess (and its sloppiness setting).
  target_compile_options(tilevo_test_options INTERFACE -fpch-preprocess)
  get_property(targets GLOBAL PROPERTY TILEVO_TEST_TARGETS)
  foreach(target IN LISTS targets)
    tilevo_links_sdl(${target} sdl)
    if(NOT sdl)
      target_precompile_headers(${target} REUSE_FROM tilevo_test_pch)
    endif()
  endforeach()
endfunction()
