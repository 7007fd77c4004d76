# Browser stand-ins for what the desktop backend finds on the system (included from
# src/CMakeLists.txt under EMSCRIPTEN): WebGL needs no GL loader, the font is a fixed
# file in the downloaded data, stb's writer is compiled into render and the ImGui core comes
# from the prefix that scripts/web-deps builds.
set(_deps ${MERGEWALL_WEB_DEPS})

add_library(Fontconfig::Fontconfig INTERFACE IMPORTED)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
set_target_properties(PkgConfig::EPOXY PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/web/include)
add_library(PkgConfig::STB INTERFACE IMPORTED)
set_target_properties(PkgConfig::STB PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/web-headers/stb)
add_library(PkgConfig::IMGUI INTERFACE IMPORTED)
set_target_properties(PkgConfig::IMGUI PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${_deps}/include/imgui
  INTERFACE_LINK_LIBRARIES ${_deps}/lib/libimgui.a)
# Only static libraries are built for the browser; the game links the plain names.
foreach(lib SDL2 SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# The game's text table as the page's build reads it (tools/page_texts): the page's own
# texts for the page and its manifests, the game's for the font.
set(MW_PAGE_TEXTS ${CMAKE_BINARY_DIR}/web/page-texts.json)
add_custom_command(
  OUTPUT ${MW_PAGE_TEXTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web
  COMMAND page-texts ${MW_PAGE_TEXTS}
  DEPENDS page-texts
  COMMENT "Writing the page's texts from the text table"
  VERBATIM)

# The font cut down to what the game can show, made from the desktop's font at build time.
set(MERGEWALL_WEB_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "Font the browser's subset is cut from")
find_program(MW_DEBIAN_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(_font ${MERGEWALL_RES_DIR}/font/ui.ttf)
file(GLOB_RECURSE _text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
add_custom_command(
  OUTPUT ${_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MERGEWALL_RES_DIR}/font
  COMMAND ${MW_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/web/font_subset.py ${MERGEWALL_WEB_FONT} ${_font} ${PROJECT_SOURCE_DIR}/src
          ${MW_PAGE_TEXTS}
  DEPENDS ${PROJECT_SOURCE_DIR}/web/font_subset.py ${_text_sources} ${MW_PAGE_TEXTS}
  COMMENT "Cutting the font down to the game's characters"
  VERBATIM)
add_custom_target(mw_web_font DEPENDS ${_font})

# mw_web_page(TARGET): TARGET becomes the page's script, wasm and data under build/web/.
function(mw_web_page target)
  set(out ${CMAKE_BINARY_DIR}/web)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out} SUFFIX ".js")
  add_dependencies(${target} mw_web_font)
  set(page ${PROJECT_SOURCE_DIR}/web)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=0
    -lidbfs.js
    "SHELL:--pre-js ${page}/pre.js"
    "SHELL:--pre-js ${page}/hooks.js"
    "SHELL:--js-library ${page}/library_web.js"
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    # Only the font: the sound clips are made in the page.
    "SHELL:--preload-file ${MERGEWALL_RES_DIR}/font@/res/font")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page}/pre.js ${page}/hooks.js ${page}/library_web.js ${MERGEWALL_RES_DIR}/font/ui.ttf)
  # The page, its icons (painted by the game's own code, under node), the manifests (one
  # per language of the text table; the fallback's, manifest.webmanifest, stands for
  # them here) and the service worker, stamped with a version made from every file of the
  # build: TARGET_page builds it all (editing the page needs no new link).
  set(icons ${out}/icon-192.png ${out}/icon-512.png ${out}/icon-maskable-512.png)
  add_custom_command(OUTPUT ${icons}
    COMMAND mw_icongen --web ${out}
    DEPENDS mw_icongen
    VERBATIM)
  set(manifests ${out}/manifest.webmanifest)
  add_custom_command(OUTPUT ${out}/index.html ${out}/sw.js ${manifests}
    COMMAND ${MW_DEBIAN_PYTHON} ${page}/stamp_page.py ${page} ${out}
    DEPENDS ${target} ${icons} ${MW_PAGE_TEXTS} ${page}/stamp_page.py ${page}/index.html ${page}/sw.js
            ${page}/manifest.webmanifest
    VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS ${out}/index.html ${out}/sw.js ${manifests})
endfunction()
