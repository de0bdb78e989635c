# The web site: the page (platform/web/page), the game's script and wasm, and the content
# as one preloaded package, assembled in ${CMAKE_BINARY_DIR}/site.

set(PW_SITE_DIR "${CMAKE_BINARY_DIR}/site")
set(PW_PAGE_DIR "${PROJECT_SOURCE_DIR}/platform/web/page")
file(GLOB PW_PAGE_FILES CONFIGURE_DEPENDS "${PW_PAGE_DIR}/*")
file(GLOB PW_LOCALE_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/locale/*.po")

set_target_properties(pinwheel-style PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${PW_SITE_DIR}"
  LINK_DEPENDS "${PW_PAGE_DIR}/pre.js;${PROJECT_SOURCE_DIR}/platform/web/library.js")
target_link_options(pinwheel-style PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAXIMUM_MEMORY=1GB -sTOTAL_STACK=2MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  # The functions the page calls (pw_web_*) export themselves where they are written
  # (EMSCRIPTEN_KEEPALIVE, platform/web/web_backend.cpp).
  "-sEXPORTED_FUNCTIONS=['_main']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','addRunDependency','removeRunDependency']"
  "SHELL:--pre-js ${PW_PAGE_DIR}/pre.js"
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/platform/web/library.js")

# The content the game reads (the generators and the README's pictures stay behind) and
# the font, as content.data with its loader content.js.
file(GLOB_RECURSE PW_CONTENT_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*")
list(FILTER PW_CONTENT_FILES EXCLUDE REGEX "(\\.py|\\.sh|\\.md|/screenshots/.*|/__pycache__/.*)$")
set(PW_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH
  "The font packaged with the web build")
# Cut down at build time to what the Japanese and Chinese texts use (fonts-noto-cjk).
set(PW_WEB_CJK_FONT "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc" CACHE FILEPATH
  "The CJK font collection the web build's Japanese and Chinese fonts are cut from")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT "${PW_SITE_DIR}/content.data" "${PW_SITE_DIR}/content.js"
  COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/platform/web/make_site.py" content
          --source "${PROJECT_SOURCE_DIR}/content" --font "${PW_WEB_FONT}"
          --cjk-font "${PW_WEB_CJK_FONT}" --texts-cpp "${PROJECT_SOURCE_DIR}/platform/engine/texts.cpp"
          --site "${PW_SITE_DIR}"
  DEPENDS ${PW_CONTENT_FILES} "${PW_WEB_FONT}" "${PW_WEB_CJK_FONT}"
          "${PROJECT_SOURCE_DIR}/platform/engine/texts.cpp"
          "${PROJECT_SOURCE_DIR}/platform/web/make_site.py"
  COMMENT "Packaging the content for the web"
  VERBATIM)
add_custom_target(pw_site ALL
  COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/platform/web/make_site.py" page
          --page "${PW_PAGE_DIR}" --icon "${PROJECT_SOURCE_DIR}/content/art/icon/pinwheel-style.svg"
          --locale "${PROJECT_SOURCE_DIR}/content/locale"
          --site "${PW_SITE_DIR}" --version "${PROJECT_VERSION}"
  DEPENDS pinwheel-style "${PW_SITE_DIR}/content.data" ${PW_PAGE_FILES} ${PW_LOCALE_FILES}
  COMMENT "Assembling the web site in ${PW_SITE_DIR}"
  VERBATIM)
