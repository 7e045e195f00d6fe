# Every third-party library comes from Debian's packages (tools/deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
find_package(nlohmann_json 3.10 REQUIRED)

# Debian builds stb's implementations into libstb.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# cpp-httplib is header-only in Debian.

find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
add_library(tavunai_httplib INTERFACE)
target_include_directories(tavunai_httplib SYSTEM INTERFACE ${HTTPLIB_INCLUDE_DIR})
target_link_libraries(tavunai_httplib INTERFACE Threads::Threads)

if(TAVUNAI_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(TAVUNAI_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
