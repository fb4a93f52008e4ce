# Third-party libraries, all from Debian packages (scripts/bootstrap; for the browser build,
# built from Debian's sources by scripts/bootstrap-web).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(CURL REQUIRED)
if(NOT TILEVO_HOST_TOOLS)
  # A cross build compiles the libraries below the window backends, and no program.
  return()
endif()
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(SDL2 REQUIRED)

pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)  # tests read PNGs back
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(MICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)
# The simulator draws its plots with cairo and writes them with libpng.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
find_package(PNG REQUIRED)

# tweeny is header-only (<tweeny/tweeny.h>); this just checks that it is installed.
find_file(TWEENY_HEADER tweeny/tweeny.h REQUIRED)
