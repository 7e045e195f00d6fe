# The program's own files, found at run time in share/tavunai/ beside the
# program's folder (engine::Resources): nothing compiled in names a path.
#   cmake --install build/release --prefix DIR   gives DIR/bin/tavunai,
#   DIR/bin/tavunai-devserver and DIR/share/tavunai/{assets,fonts,devserver-fixtures}.
# The build folder gets the same share/tavunai/, linked to the sources, so
# programs run from it (and the tests, deeper in it) find the same files.
set(TAVUNAI_FONTS_SOURCE /usr/share/fonts/truetype/dejavu)
set(TAVUNAI_FONT_FILES DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSans-Oblique.ttf DejaVuSans-BoldOblique.ttf)

set(share ${PROJECT_BINARY_DIR}/share/tavunai)
file(MAKE_DIRECTORY ${share})
foreach(link assets=${PROJECT_SOURCE_DIR}/assets devserver-fixtures=${PROJECT_SOURCE_DIR}/devserver/fixtures fonts=${TAVUNAI_FONTS_SOURCE})
    string(REPLACE "=" ";" pair ${link})
    list(GET pair 0 name)
    list(GET pair 1 target)
    file(CREATE_LINK ${target} ${share}/${name} SYMBOLIC)
endforeach()

foreach(program tavunai tavunai-devserver)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION bin)
    endif()
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/tavunai/assets)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/devserver/fixtures/ DESTINATION share/tavunai/devserver-fixtures)
list(TRANSFORM TAVUNAI_FONT_FILES PREPEND ${TAVUNAI_FONTS_SOURCE}/ OUTPUT_VARIABLE font_paths)
install(FILES ${font_paths} DESTINATION share/tavunai/fonts)
