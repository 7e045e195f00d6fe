# Shared compile settings for every target of the project.
add_library(tavunai_options INTERFACE)
target_include_directories(tavunai_options INTERFACE ${PROJECT_SOURCE_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/Warnings.cmake)
target_compile_options(tavunai_options INTERFACE ${TAVUNAI_WARNINGS})
if(TAVUNAI_WERROR)
    target_compile_options(tavunai_options INTERFACE -Werror)
endif()
if(TAVUNAI_SANITIZE)
    target_compile_options(tavunai_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(tavunai_options INTERFACE -fsanitize=address,undefined)
endif()
if(TAVUNAI_FUZZ)
    if(NOT TAVUNAI_BUILD_TESTS)
        message(FATAL_ERROR "The fuzz targets run on the test harness: keep TAVUNAI_BUILD_TESTS on")
    endif()
    # Coverage for libFuzzer in all code; the fuzz targets link its driver (fuzz/).
    # clang 14 cannot emit UBSan's function-type check with that coverage in
    # coroutines ("Cannot represent a difference across sections"), so it is off.
    target_compile_options(tavunai_options INTERFACE -fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()
if(TAVUNAI_SANITIZE_THREAD)
    if(TAVUNAI_SANITIZE)
        message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
    endif()
    # The tsan test preset runs with ignore_noninstrumented_modules=1: Debian's
    # libraries (cpp-httplib, curl, SDL) are built without the sanitizer, which
    # would see what their threads touch through intercepted calls (memcmp, new)
    # but not the atomics that order them. Code of ours stays checked.
    target_compile_options(tavunai_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(tavunai_options INTERFACE -fsanitize=thread)
endif()

# tavunai_library(<name> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# A static library made of every .cpp under the calling folder (recursively).
function(tavunai_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC tavunai_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# tavunai_open_on_first_use(<target> <prefix> <define>)
# Compiles <target> against the headers of the pkg-config package <prefix> (of
# pkg_check_modules) without linking its library: the code opens the library
# itself when first needed (engine/core/SharedLibrary), by the SONAME that
# <define> holds ("libcurl.so.4" for the library the package links).
function(tavunai_open_on_first_use target prefix define)
    list(GET ${prefix}_LINK_LIBRARIES 0 library)
    tavunai_soname(soname ${library})
    target_include_directories(${target} SYSTEM PRIVATE ${${prefix}_INCLUDE_DIRS})
    target_compile_options(${target} PRIVATE ${${prefix}_CFLAGS_OTHER})
    target_compile_definitions(${target} PRIVATE ${define}="${soname}")
endfunction()

# tavunai_test(<name> DIR <folder> [DEPS <targets>...] [LABELS <labels>...])
# One GoogleTest binary per folder of tests/, registered with CTest. The label
# "threaded" marks binaries whose code runs on more than one thread: the tsan
# preset runs those.
function(tavunai_test name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS;LABELS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE tavunai_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS "${ARG_LABELS}")
endfunction()

# tavunai_add_areas(<root>)
# Adds <root>/<area> for every area of TAVUNAI_AREAS that has a CMakeLists.txt there.
function(tavunai_add_areas root)
    foreach(area IN LISTS TAVUNAI_AREAS)
        if(EXISTS ${root}/${area}/CMakeLists.txt)
            add_subdirectory(${root}/${area})
        endif()
    endforeach()
endfunction()
