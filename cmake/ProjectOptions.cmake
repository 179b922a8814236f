# Shared compile settings for every target of the project.
add_library(quillmoor_options INTERFACE)
target_compile_options(quillmoor_options INTERFACE -Wall -Wextra -Wpedantic)
target_include_directories(quillmoor_options INTERFACE ${PROJECT_SOURCE_DIR})
if(EMSCRIPTEN)
  # Nothing of ours throws or catches: without the unwinding tables the
  # browser downloads less.
  target_compile_options(quillmoor_options INTERFACE -fno-exceptions)
endif()
if(QUILLMOOR_WERROR)
  target_compile_options(quillmoor_options INTERFACE -Werror)
endif()
if(QUILLMOOR_SANITIZE)
  # Applied globally so that every object, including test mains, is instrumented.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(QUILLMOOR_SANITIZE_UNDEFINED)
  # Without AddressSanitizer the engine keeps its small objects in its block
  # pool, as the game does when it plays; the tests run once that way too.
  add_compile_options(-fsanitize=undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=undefined)
endif()

# quillmoor_add_test(NAME SOURCES ... LIBS ...): one GoogleTest binary under CTest.
function(quillmoor_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE quillmoor_options GTest::gtest_main ${ARG_LIBS})
  if(ARG_ENVIRONMENT)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
endfunction()

# quillmoor_add_output_test(NAME EXPECT REGEX COMMAND PROGRAM ARGS...): a
# program run under CTest that passes when it exits 0 and prints a line
# matching REGEX (both, unlike PASS_REGULAR_EXPRESSION, which ignores the
# exit status).
function(quillmoor_add_output_test name)
  cmake_parse_arguments(ARG "" "EXPECT" "COMMAND" ${ARGN})
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} "-DEXPECT=${ARG_EXPECT}" -P ${PROJECT_SOURCE_DIR}/cmake/ExpectOutput.cmake ${ARG_COMMAND})
endfunction()

# quillmoor_add_bench(NAME SOURCES ... LIBS ...): one Google Benchmark binary.
function(quillmoor_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE quillmoor_options benchmark::benchmark ${ARG_LIBS})
endfunction()
