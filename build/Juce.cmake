find_package(JUCE CONFIG REQUIRED)

# What every target that compiles JUCE links to.
add_library(veltrane_juce INTERFACE)
target_compile_definitions(veltrane_juce INTERFACE JUCE_USE_CURL=0 JUCE_WEB_BROWSER=0)
target_include_directories(veltrane_juce INTERFACE ${CMAKE_CURRENT_LIST_DIR})
target_include_directories(veltrane_juce SYSTEM INTERFACE ${JUCE_MODULES_DIR})
target_link_libraries(veltrane_juce INTERFACE juce::juce_audio_processors juce::juce_recommended_config_flags)

# All that differs between JUCE 7 and JUCE 8 in CMake; JuceCompat.h is its counterpart in C++.
if(JUCE_VERSION VERSION_GREATER_EQUAL 8)
    # JUCE 8 brings the AAX SDK, and leaves that format out by itself on Linux.
    set(VELTRANE_FORMATS VST3 AAX)
    set(VELTRANE_AAX_CATEGORY ${VELTRANE_CATEGORY})
else()
    set(VELTRANE_FORMATS VST3)
    set(VELTRANE_AAX_CATEGORY ePlugInCategory_${VELTRANE_CATEGORY})
    target_compile_definitions(veltrane_juce INTERFACE JUCE_DISPLAY_SPLASH_SCREEN=0)

    # Debian's JUCE uses the system's libpng and libjpeg, but links them only to the targets that it creates itself.
    target_link_libraries(veltrane_juce INTERFACE $<TARGET_NAME_IF_EXISTS:juce::pkgconfig_JUCE_IMG_LINUX_DEPS>)
endif()

# Compiles JUCE once, into a static library, and lets whatever links to that library use it with the same settings.
function(veltrane_compile_juce_into library)
    target_link_libraries(${library} PRIVATE veltrane_juce)
    target_compile_definitions(${library} INTERFACE
        $<FILTER:$<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>,EXCLUDE,^JucePlugin_Build_|^JUCE_SHARED_CODE>)
    target_include_directories(${library} INTERFACE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    target_include_directories(${library} SYSTEM INTERFACE ${JUCE_MODULES_DIR})
endfunction()
