# The web build (emscripten): the libraries come from scripts/web-deps.sh, which builds
# them from Debian's source packages into PW_WEB_DEPS; the game runs single-threaded.

set(PW_WEB_DEPS "$ENV{PW_WEB_DEPS}" CACHE PATH
  "Prefix of the web libraries (the last line that scripts/web-deps.sh prints)")
if(NOT EXISTS "${PW_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "The web libraries are missing from PW_WEB_DEPS='${PW_WEB_DEPS}': "
    "run scripts/web.sh, or scripts/web-deps.sh and pass the folder it prints.")
endif()
option(PW_WEB_SIMD "Use wasm SIMD (the colour kernel's SSE2 path, translated)" ON)

# The gaps of emscripten 3.1.6's libc++ 13 (coroutines, floating-point charconv,
# make_unique_for_overwrite, bit_cast): platform/web/compat.
set(PW_WEB_COMPAT "${PROJECT_SOURCE_DIR}/platform/web/compat")
add_compile_options(
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-isystem ${PW_WEB_COMPAT}>"
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PW_WEB_COMPAT}/compat.hpp>"
  "$<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>"
  -fwasm-exceptions)
if(PW_WEB_SIMD)
  add_compile_options(-msimd128 -msse2)
endif()
add_link_options(-fwasm-exceptions)

# nlohmann-json is header-only: Debian's headers (nlohmann-json3-dev) are copied aside, so
# that the build never sees the rest of /usr/include.
set(PW_JSON_HEADERS "/usr/include/nlohmann" CACHE PATH "nlohmann-json's header folder")
if(NOT EXISTS "${PW_JSON_HEADERS}/json.hpp")
  message(FATAL_ERROR "nlohmann-json is missing (${PW_JSON_HEADERS}): install nlohmann-json3-dev")
endif()
file(COPY "${PW_JSON_HEADERS}" DESTINATION "${CMAKE_BINARY_DIR}/web-include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/web-include")

add_library(pw_sdl_deps INTERFACE)
target_include_directories(pw_sdl_deps INTERFACE
  "${PW_WEB_DEPS}/include/SDL2" "${PW_WEB_DEPS}/include")
target_link_libraries(pw_sdl_deps INTERFACE
  "${PW_WEB_DEPS}/lib/libSDL2_image.a" "${PW_WEB_DEPS}/lib/libSDL2_ttf.a"
  "${PW_WEB_DEPS}/lib/libSDL2_mixer.a" "${PW_WEB_DEPS}/lib/libfreetype.a"
  "${PW_WEB_DEPS}/lib/libpng16.a" "${PW_WEB_DEPS}/lib/libz.a" "${PW_WEB_DEPS}/lib/libSDL2.a")
