# JUCE gives each DLL its format's file extension; the name inside it is set here.
function(veltrane_name_module target extension)
    if(TARGET ${target})
        set(definition ${CMAKE_CURRENT_BINARY_DIR}/${target}.def)
        file(CONFIGURE OUTPUT ${definition} CONTENT "LIBRARY \"${VELTRANE_NAME}.${extension}\"\n")
        target_sources(${target} PRIVATE ${definition})

        # MSVC would warn that the two differ.
        target_link_options(${target} PRIVATE $<$<BOOL:${MSVC}>:/IGNORE:4070>)
    endif()
endfunction()

veltrane_name_module(VELTRANE_VST3 dll)
veltrane_name_module(VELTRANE_AAX aaxdll)

add_custom_target(veltrane-zip
    COMMAND ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${VELTRANE_NAME}-${VELTRANE_VERSION}-windows-x64.zip
            --format=zip ${VELTRANE_NAME}.vst3
    WORKING_DIRECTORY $<PATH:GET_PARENT_PATH,${VELTRANE_BUNDLE}>
    DEPENDS VELTRANE_VST3
    VERBATIM)

if(MINGW)
    include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
endif()
