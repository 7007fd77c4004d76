# Every target of ours links mw_warnings: one place for the warning set.
add_library(mw_warnings INTERFACE)
target_compile_options(mw_warnings INTERFACE -Wall -Wextra)

# mw_library(NAME SOURCES... [LIBS ...]): one library per source folder.
function(mw_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE mw_warnings)
endfunction()

# mw_test(NAME SOURCES... [LIBS ...]): a GoogleTest executable registered with CTest.
function(mw_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock mw_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

# mw_bench(NAME SOURCES... [LIBS ...]): a Google Benchmark executable, run by scripts/bench.
function(mw_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark mw_warnings)
endfunction()

# mw_fuzzer(NAME SOURCES... [LIBS ...]): a libFuzzer target, built only with MERGEWALL_FUZZ.
function(mw_fuzzer name)
  if(NOT MERGEWALL_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} mw_warnings)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
