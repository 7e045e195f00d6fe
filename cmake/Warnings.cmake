# Warning flags of every target. Flags one compiler lacks are added only for the
# compiler that knows them, so the same -Werror build passes with GCC and clang.
set(TAVUNAI_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Shadowing among locals only: constructor parameters named like members stay.
    list(APPEND TAVUNAI_WARNINGS -Wshadow=local)
endif()
