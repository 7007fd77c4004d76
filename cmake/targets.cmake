# Every target of ours links mw_warnings: one place for the warning set.
add_library(mw_warnings INTERFACE)
target_compile_options(mw_warnings INTERFACE -Wall -Wextra)

# The layers of src/, lowest first. A layer may link (and so include) only layers
# before it: the dependency graph is a line, with `game` as the composition root, then
# the backend: `desktop` (SDL platform), `browser` (what a web page gives instead: its
# storage, platform, clips and font), `render` (GL), `harness` (scripted runs, the
# developer panel's view) and `app` (the frame loop, main) on top.
set(MW_LAYERS ground rules save debug engine platform lang sound analytics ads scene wall play ui panel game desktop browser render harness app)

# Each library sees only the headers of what it links: its own folder is published as
# build/include/<name>/<name>, so "wall/block.h" resolves only for targets that link
# wall (directly or through a layer that does).
function(mw_publish_headers name dir)
  set(inc ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${inc})
  if(NOT EXISTS ${inc}/${name})
    file(CREATE_LINK ${dir} ${inc}/${name} SYMBOLIC)
  endif()
  target_include_directories(${name} PUBLIC ${inc})
endfunction()

# mw_library(NAME SOURCES... [LIBS ...]): the one library of the source folder NAME.
function(mw_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(NOT folder STREQUAL name)
    message(FATAL_ERROR "library ${name} must live in src/${name}, not src/${folder}: one library per folder")
  endif()
  list(FIND MW_LAYERS ${name} mine)
  if(mine EQUAL -1)
    message(FATAL_ERROR "src/${name} is not a layer; add it to MW_LAYERS in cmake/targets.cmake")
  endif()
  foreach(lib ${ARG_LIBS})
    string(REGEX REPLACE "^mw::" "" layer "${lib}")
    list(FIND MW_LAYERS ${layer} theirs)
    if(NOT theirs EQUAL -1 AND theirs GREATER_EQUAL mine)
      message(FATAL_ERROR "${name} may not link ${layer}: a layer uses only the layers below it (${MW_LAYERS})")
    endif()
  endforeach()
  set(layers)
  foreach(lib ${ARG_LIBS})
    string(REGEX REPLACE "^mw::" "" layer "${lib}")
    if(layer IN_LIST MW_LAYERS)
      list(APPEND layers ${layer})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY MW_LINKS_${name} "${layers}")
  add_library(${name} STATIC ${ARG_SOURCES})
  mw_publish_headers(${name} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE mw_warnings)
endfunction()

# mw_test(NAME SOURCES... [LIBS ...]): a GoogleTest executable registered with CTest.
function(mw_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock mw_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set(props TIMEOUT 600)
  if(EMSCRIPTEN)
    mw_node_test(${name})
    set_property(GLOBAL APPEND PROPERTY MW_NODE_TESTS ${name})
    # node takes its zone once, at its start: the tests that read the local clock see UTC.
    list(APPEND props ENVIRONMENT TZ=UTC)
  endif()
  # A hung test fails on its own instead of holding the whole run.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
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

# mw_starts_binaries(NAME): the test runs our binaries as children. MERGEWALL_CHILD_ENV is
# the environment to start them in: in a sanitizer build the leak check is on at their
# exit, with only the system libraries' own leaks suppressed. The external symbolizer is
# off: forked from a process with the GL driver's threads it could hang before its exec
# (seen once); the in-process one still names our functions, and suppressions match on
# library names. Mesa's software rasteriser draws on the calling thread: its worker
# threads, alive while the leak check stops the process at exit, made the check crash
# now and then on a busy machine. A child never reaches D-Bus: no session bus is started
# for it (under a bare X server the bus's start through X could leave SDL's start reading
# a pipe for ever, or fork while another thread held an allocator lock), no system bus
# is asked for thread priorities, and SDL leaves the screensaver alone, so it has no
# inhibitor to ask for.
function(mw_starts_binaries name)
  set(env
    "ASAN_OPTIONS=detect_leaks=1:external_symbolizer_path="
    "LSAN_OPTIONS=suppressions='${PROJECT_SOURCE_DIR}/tests/system_leaks.supp'"
    "LP_NUM_THREADS=0"
    "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/mergewall-test-bus"
    "DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/mergewall-test-bus"
    "SDL_VIDEO_ALLOW_SCREENSAVER=1")
  list(JOIN env " " env)
  target_compile_definitions(${name} PRIVATE MERGEWALL_CHILD_ENV="${env}")
endfunction()
