# Every third-party library comes from Debian's packages (tools/deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
find_package(nlohmann_json 3.10 REQUIRED)

# tavunai_soname(<var> <library file>): the name the dynamic loader knows the
# library by (its SONAME), for code that opens it at run time.
function(tavunai_soname var file)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${file} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
    string(REGEX MATCH "SONAME +([^\n]+)" found "${dump}")
    if(failed OR NOT CMAKE_MATCH_1)
        message(FATAL_ERROR "${file} has no SONAME")
    endif()
    set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# Debian builds stb's implementations into libstb.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# cpp-httplib: Debian builds it as a shared library (libcpp-httplib) with TLS and
# compression; its pkg-config flags carry the matching CPPHTTPLIB_* defines.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(tavunai_httplib INTERFACE)
target_link_libraries(tavunai_httplib INTERFACE PkgConfig::HTTPLIB Threads::Threads)

if(TAVUNAI_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(TAVUNAI_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
