option(VELTRANE_BUILD_TESTS "Build the tests and the benchmarks (Linux)" OFF)
option(VELTRANE_WARNINGS_AS_ERRORS "Make a warning in the project's own code an error" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# A host loads many plug-ins into one process, so nothing but the entry points may be visible.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# Users should not have to install a runtime.
set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")

# A fused multiply-add rounds differently, and a project should sound the same on every processor.
add_compile_options($<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang,AppleClang>:-ffp-contract=off>)

# Adds files of our own to a target. JUCE's sources are compiled into the same targets, so the warnings are set by file.
function(veltrane_add_sources target)
    set(warnings $<TARGET_PROPERTY:juce::juce_recommended_warning_flags,INTERFACE_COMPILE_OPTIONS>)

    if(VELTRANE_WARNINGS_AS_ERRORS)
        list(APPEND warnings $<IF:$<BOOL:${MSVC}>,/WX,-Werror>)
    endif()

    target_sources(${target} PRIVATE ${ARGN})
    set_property(SOURCE ${ARGN} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS ${warnings})
endfunction()
