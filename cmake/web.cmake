# The browser build (emscripten's toolchain file; scripts/web drives it). SDL2, SDL2_ttf,
# SDL2_mixer, FreeType, ImGui and stb's writer come from MERGEWALL_WEB_DEPS, built there
# from Debian's sources; the header-only libraries come from the system headers, each
# folder by name, since the whole system include folder would shadow the browser's libc.
if(NOT EMSCRIPTEN)
  return()
endif()

set(MERGEWALL_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the browser (scripts/web-deps)")
if(NOT EXISTS "${MERGEWALL_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "MERGEWALL_WEB_DEPS (${MERGEWALL_WEB_DEPS}) holds no browser SDL2: run scripts/web")
endif()
# A new prefix (new versions or a new recipe) must not keep libraries found in the old
# one: FreeType is found through SDL2_ttf's config and cached under its own names.
if(NOT "${MERGEWALL_WEB_DEPS}" STREQUAL "${_MW_WEB_DEPS_FOUND}")
  foreach(v FREETYPE_LIBRARY FREETYPE_LIBRARY_RELEASE FREETYPE_LIBRARY_DEBUG FREETYPE_INCLUDE_DIR_freetype2
            FREETYPE_INCLUDE_DIR_ft2build)
    unset(${v} CACHE)
  endforeach()
  set(_MW_WEB_DEPS_FOUND "${MERGEWALL_WEB_DEPS}" CACHE INTERNAL "The prefix the cached finds come from")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${MERGEWALL_WEB_DEPS})
list(PREPEND CMAKE_PREFIX_PATH ${MERGEWALL_WEB_DEPS})
# The unit tests under node link GoogleTest built for the browser (scripts/web-deps --tests).
if(MERGEWALL_TESTS)
  set(MERGEWALL_WEB_TEST_DEPS "" CACHE PATH "Prefix of GoogleTest built for the browser (scripts/web-deps --tests)")
  if(NOT EXISTS "${MERGEWALL_WEB_TEST_DEPS}/lib/libgtest.a")
    message(FATAL_ERROR "MERGEWALL_WEB_TEST_DEPS (${MERGEWALL_WEB_TEST_DEPS}) holds no browser GoogleTest: run scripts/web-test")
  endif()
  list(PREPEND CMAKE_FIND_ROOT_PATH ${MERGEWALL_WEB_TEST_DEPS})
  list(PREPEND CMAKE_PREFIX_PATH ${MERGEWALL_WEB_TEST_DEPS})
  set(GTest_DIR ${MERGEWALL_WEB_TEST_DEPS}/lib/cmake/GTest CACHE PATH "" FORCE)
endif()
# emscripten's sysroot carries stand-in configs that fetch its own SDL at build time.
foreach(lib SDL2 SDL2_ttf SDL2_mixer)
  set(${lib}_DIR ${MERGEWALL_WEB_DEPS}/lib/cmake/${lib} CACHE PATH "" FORCE)
endforeach()

# A phone downloads the code: the size build is the smallest, at compile and link time,
# optimised across the whole program.
string(REPLACE "-Os" "-Oz -flto" CMAKE_CXX_FLAGS_MINSIZEREL "${CMAKE_CXX_FLAGS_MINSIZEREL}")
string(REPLACE "-Os" "-Oz -flto" CMAKE_C_FLAGS_MINSIZEREL "${CMAKE_C_FLAGS_MINSIZEREL}")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL "${CMAKE_EXE_LINKER_FLAGS_MINSIZEREL} -flto")

# The game throws and catches (bad saves, bad tables): the browser build keeps that.
# (WebAssembly's own exceptions would be smaller, but with this emscripten (3.1.6) the
# page they build calls a null function in its first frames.)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(_mw_web_hdr ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${_mw_web_hdr})
foreach(d nlohmann glm fmt spdlog stb)
  if(NOT EXISTS /usr/include/${d})
    message(FATAL_ERROR "/usr/include/${d} is missing: run scripts/setup")
  endif()
  if(NOT EXISTS ${_mw_web_hdr}/${d})
    file(CREATE_LINK /usr/include/${d} ${_mw_web_hdr}/${d} SYMBOLIC)
  endif()
endforeach()

# mw_web_package(NAME TARGET [INCLUDES dirs] [DEFINES defs] [LIBS libs]): a config file that
# find_package(NAME) loads, defining TARGET as an interface of headers.
function(mw_web_package name target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;DEFINES;LIBS" ${ARGN})
  set(dir ${CMAKE_BINARY_DIR}/web-cmake/${name})
  file(WRITE ${dir}/${name}Config.cmake
       "if(NOT TARGET ${target})\n"
       "  add_library(${target} INTERFACE IMPORTED)\n"
       "  set_target_properties(${target} PROPERTIES\n"
       "    INTERFACE_INCLUDE_DIRECTORIES \"${ARG_INCLUDES}\"\n"
       "    INTERFACE_COMPILE_DEFINITIONS \"${ARG_DEFINES}\"\n"
       "    INTERFACE_LINK_LIBRARIES \"${ARG_LIBS}\")\n"
       "endif()\n")
  set(${name}_DIR ${dir} CACHE PATH "" FORCE)
endfunction()

# No locale: the game formats no number by the reader's locale, and std::locale's
# facets are a large part of the C++ library (44 is the comma).
mw_web_package(fmt fmt::fmt INCLUDES ${_mw_web_hdr} DEFINES FMT_HEADER_ONLY FMT_STATIC_THOUSANDS_SEPARATOR=44)
mw_web_package(spdlog spdlog::spdlog INCLUDES ${_mw_web_hdr} DEFINES SPDLOG_FMT_EXTERNAL LIBS fmt::fmt)
mw_web_package(nlohmann_json nlohmann_json::nlohmann_json INCLUDES ${_mw_web_hdr})
mw_web_package(glm glm::glm INCLUDES ${_mw_web_hdr})

# mw_node_test(TARGET): a test binary run by node on the machine's own files (temporary
# folders, the test data of the checkout) and environment, its exit status the test's.
function(mw_node_test target)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node_test_pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/node_test_pre.js)
endfunction()
