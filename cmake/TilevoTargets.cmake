# The build's resource folder (assets/CMakeLists.txt): this checkout's assets/ linked in, beside
# the level groups and pictures enciphered from content/. Nothing is generated into the source.
set(TILEVO_BUILD_ASSETS "${PROJECT_BINARY_DIR}/game-assets")

# Common compile settings for the project's own targets.
add_library(tilevo_options INTERFACE)
target_compile_options(tilevo_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(TILEVO_WERROR)
  target_compile_options(tilevo_options INTERFACE -Werror)
endif()
# GCC 12 at -O2 and up warns of overlapping copies inside std::string's own inlined code (GCC bug
# 105329) in a dozen units that only build or replace strings; later releases are fixed.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tilevo_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()
# Bit counts and scans compile to single instructions from x86-64-v2 on (POPCNT, SSE4.2: every
# x86-64 processor since about 2009); an empty value keeps the compiler's default target.
set(TILEVO_X86_LEVEL "x86-64-v2" CACHE STRING "-march level on x86-64 builds; empty for the default")
if(TILEVO_X86_LEVEL AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  target_compile_options(tilevo_options INTERFACE -march=${TILEVO_X86_LEVEL})
endif()
if(TILEVO_SANITIZE)
  target_compile_options(tilevo_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tilevo_options INTERFACE -fsanitize=address,undefined)
endif()
if(TILEVO_TSAN)
  if(TILEVO_SANITIZE)
    message(FATAL_ERROR "TILEVO_TSAN and TILEVO_SANITIZE exclude each other")
  endif()
  target_compile_options(tilevo_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(tilevo_options INTERFACE -fsanitize=thread)
endif()
if(TILEVO_FUZZ)
  # Coverage feedback in every library of ours; only the fuzz targets link the fuzzer's main.
  # clang 14 cannot emit the indirect-call type check ("function") for coroutine frames with
  # coverage on ("Cannot represent a difference across sections"); the other checks stay.
  target_compile_options(tilevo_options INTERFACE -fsanitize=fuzzer-no-link -fno-sanitize=function)
  target_link_options(tilevo_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# A library's units compile in batches, one run of the compiler per batch: each unit parses the
# standard library, fmt and often the JSON library and instantiates the same templates, which
# cost more than its own code. Names at file scope are unique within a library
# (scripts/check-unity-names), so any batching compiles.
option(TILEVO_UNITY_BUILD "Compile each library's units in batches" ON)
set(TILEVO_UNITY_BATCH_SIZE 8 CACHE STRING "Units per batch of a library's unity build")
if(NOT TILEVO_UNITY_BATCH_SIZE MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR
    "TILEVO_UNITY_BATCH_SIZE must be a positive count, not '${TILEVO_UNITY_BATCH_SIZE}'")
endif()
function(tilevo_unity target)
  if(NOT TILEVO_UNITY_BUILD)
    return()
  endif()
  # After the folder's list has run: a unit given flags of its own later still compiles alone.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL tilevo_unity_batches [[${target}]])")
  # GCC spares the main file from this check (a type of its own cannot be defined twice), and
  # in a batch every unit is an included file: a routine's frame holding a lambda would warn.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# The batches are written here rather than by CMake's UNITY_BUILD, whose batch files include
# each unit by its absolute path: spelt relative to the batch, a unit's path (and __FILE__) is the
# same in every clone, so the compiler cache's base_dir still shares results between clones.
function(tilevo_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batch_dir "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}")
  set(units)
  foreach(source IN LISTS sources)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
    if(NOT path MATCHES "\\.cpp$")
      continue()
    endif()
    set(own_flags FALSE)
    # SKIP_UNITY_BUILD_INCLUSION keeps a unit apart: one whose object programs must be able to
    # leave out (a batch links whole), or a hot one that a batch compiles into slower code.
    foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES
        SKIP_UNITY_BUILD_INCLUSION)
      get_source_file_property(value "${path}" ${property})
      if(value)
        set(own_flags TRUE)
      endif()
    endforeach()
    if(NOT own_flags)
      list(APPEND units "${path}")
    endif()
  endforeach()
  list(LENGTH units count)
  set(index 0)
  set(batches)
  while(index LESS count)
    math(EXPR batch "${index} / ${TILEVO_UNITY_BATCH_SIZE}")
    set(text "// Units of ${target} compiled together (cmake/TilevoTargets.cmake).\n")
    foreach(slot RANGE 1 ${TILEVO_UNITY_BATCH_SIZE})
      if(index LESS count)
        list(GET units ${index} path)
        file(RELATIVE_PATH relative "${batch_dir}" "${path}")
        string(APPEND text "#include \"${relative}\"\n")
        math(EXPR index "${index} + 1")
      endif()
    endforeach()
    set(file "${batch_dir}/batch_${batch}.cpp")
    file(CONFIGURE OUTPUT "${file}" CONTENT "${text}" @ONLY)
    list(APPEND batches "${file}")
  endwhile()
  # A library that lost units has fewer batches: the last ones' files would list stale units.
  file(GLOB written "${batch_dir}/batch_*.cpp")
  if(batches)
    list(REMOVE_ITEM written ${batches})
  endif()
  if(written)
    file(REMOVE ${written})
  endif()
  set_source_files_properties(${units} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
endfunction()

# tilevo_library(NAME DIRS dir...): a static library of every .cpp under the given folders.
# It exposes only its own folders' headers, spelt from the project root ("src/core/X.h"): each
# folder is linked into build/layers/NAME/, which is the library's include directory, so a
# library sees its own headers and those of the libraries it names, and nothing across or above.
function(tilevo_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS;DEFINES" ${ARGN})
  set(sources)
  set(layer "${CMAKE_BINARY_DIR}/layers/${name}")
  foreach(dir IN LISTS ARG_DIRS)
    get_filename_component(abs "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${abs}")
    get_filename_component(parent "${layer}/${rel}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${abs}" "${layer}/${rel}" SYMBOLIC)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${abs}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    tilevo_unity(${name})
    target_include_directories(${name} PUBLIC "${layer}")
    target_link_libraries(${name} PUBLIC tilevo_options ${ARG_DEPS})
    target_compile_definitions(${name} PUBLIC ${ARG_DEFINES})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${layer}")
    target_link_libraries(${name} INTERFACE tilevo_options ${ARG_DEPS})
    target_compile_definitions(${name} INTERFACE ${ARG_DEFINES})
  endif()
endfunction()

# Test code itself runs for milliseconds: optimising it as the game is cost a third of the
# build's CPU. The libraries under test keep the build type's optimisation.
add_library(tilevo_test_options INTERFACE)
target_compile_options(tilevo_test_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Og>)

# One test executable per *_test.cpp under DIR, each registered with CTest under LABEL (unit
# unless given: scene, e2e). DIR/support/*.cpp is compiled once, as a library the tests link.
function(tilevo_tests dir)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp")
  file(GLOB support CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/support/*.cpp")
  set(support_lib)
  if(support)
    string(REPLACE "/" "_" support_lib "${dir}_test_support")
    add_library(${support_lib} STATIC ${support})
    target_link_libraries(${support_lib} PUBLIC ${ARG_DEPS} tilevo_test_support GTest::gtest
      GTest::gmock)
    target_link_libraries(${support_lib} PRIVATE tilevo_test_options)
    set_property(GLOBAL APPEND PROPERTY TILEVO_TEST_TARGETS ${support_lib})
  endif()
  foreach(test_source IN LISTS tests)
    file(RELATIVE_PATH rel "${CMAKE_CURRENT_SOURCE_DIR}" "${test_source}")
    string(REGEX REPLACE "\\.cpp$" "" rel "${rel}")
    string(REPLACE "/" "_" target "${rel}")
    add_executable(${target} ${test_source})
    target_link_libraries(${target} PRIVATE ${support_lib} ${ARG_DEPS} tilevo_test_support
      GTest::gtest GTest::gmock tilevo_test_options)
    set_property(GLOBAL APPEND PROPERTY TILEVO_TEST_TARGETS ${target})
    # Tests read the built resource folder; a test built on its own needs its levels too.
    if(TARGET tilevo_level_assets)
      add_dependencies(${target} tilevo_level_assets)
    endif()
    # A test may be run through a wrapper (TILEVO_TEST_WRAPPER_<target>), e.g. a virtual display.
    if(DEFINED TILEVO_TEST_WRAPPER_${target})
      add_test(NAME ${target} COMMAND ${TILEVO_TEST_WRAPPER_${target}} $<TARGET_FILE:${target}>)
    else()
      add_test(NAME ${target} COMMAND ${target})
    endif()
    # tests/support/TestMain.cpp exits with 77 when tests skipped and none failed.
    set_tests_properties(${target} PROPERTIES
      TIMEOUT 600
      LABELS ${ARG_LABEL}
      SKIP_RETURN_CODE 77
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      ENVIRONMENT "TILEVO_ASSETS=${TILEVO_BUILD_ASSETS};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1;TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp")
  endforeach()
endfunction()
