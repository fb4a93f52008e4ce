# The browser build's libraries, built for WebAssembly from Debian's sources by
# scripts/bootstrap-web into the prefix the wasm preset names (TILEVO_WEB_PREFIX), under the
# names the native build's targets have. HTTP is the browser's fetch: no libcurl.
find_package(SDL2 CONFIG REQUIRED)
find_package(Freetype REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
# Against the prefix's zlib (ZLIB::ZLIB), as its own build was.
find_package(PNG REQUIRED)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
add_library(PkgConfig::SDL2_TTF INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE SDL2_ttf::SDL2_ttf-static)
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE SDL2_mixer::SDL2_mixer-static)
add_library(PkgConfig::LIBPNG INTERFACE IMPORTED)
target_link_libraries(PkgConfig::LIBPNG INTERFACE PNG::PNG)
