# What the cross build needs beyond a build with Visual Studio.
set(here ${CMAKE_CURRENT_LIST_DIR})
set(generated ${CMAKE_CURRENT_BINARY_DIR}/mingw)

# Users have none of MinGW's DLLs. Debian's JUCE takes zlib from the system.
target_link_options(VELTRANE_VST3 PRIVATE -static -s)
target_link_options(veltrane-host PRIVATE -static -s)
target_link_libraries(veltrane_juce INTERFACE z)

# JUCE has no DirectWrite for MinGW, and warns unless it is told not to try.
target_compile_definitions(veltrane_juce INTERFACE JUCE_USE_DIRECTWRITE=0)

# Debian has no libpng or libjpeg for MinGW and strips JUCE's copies, so ImageFormats.cpp replaces JUCE's two loaders.
set(graphics ${JUCE_MODULES_DIR}/juce_graphics)
file(READ ${graphics}/juce_graphics.cpp text)
string(REGEX REPLACE "#include \"image_formats/juce_(PNG|JPEG)Loader.cpp\"" "" text "${text}")
file(GENERATE OUTPUT ${generated}/juce_graphics.cpp CONTENT "${text}")
set_property(SOURCE ${generated}/juce_graphics.cpp TARGET_DIRECTORY VELTRANE veltrane_hosting
             PROPERTY INCLUDE_DIRECTORIES ${graphics})

get_target_property(sources juce_graphics INTERFACE_SOURCES)
list(TRANSFORM sources REPLACE ".*/juce_graphics\\.cpp$" ${generated}/juce_graphics.cpp)
set_target_properties(juce_graphics PROPERTIES INTERFACE_SOURCES "${sources}")

# Its own folder, as the one above holds Linux's C library.
find_path(VELTRANE_STB_DIR stb_image.h PATHS /usr/include/stb REQUIRED)

foreach(library VELTRANE veltrane_hosting)
    veltrane_add_sources(${library} ${here}/ImageFormats.cpp)
    target_include_directories(${library} SYSTEM PRIVATE ${VELTRANE_STB_DIR})
endforeach()

# JUCE 7 writes no version block for a plug-in, and only MSVC's linker adds a manifest by itself.
configure_file(${here}/Resources.rc.in ${generated}/Resources.rc @ONLY)
target_sources(VELTRANE_VST3 PRIVATE ${generated}/Resources.rc)
set_property(SOURCE ${generated}/Resources.rc PROPERTY OBJECT_DEPENDS ${here}/Manifest.xml)

veltrane_add_sources(veltrane-host ${here}/WineVBlank.cpp)
target_link_libraries(veltrane-host PRIVATE dxgi)
