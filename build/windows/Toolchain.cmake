# Cross-compiles for 64-bit Windows with Debian's MinGW.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

# JUCE is all sources, so the package for Linux serves, but a cross build doesn't look in its folder.
if(NOT JUCE_DIR)
    execute_process(COMMAND dpkg-query --listfiles juce-modules-source OUTPUT_VARIABLE files COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "([^\n]*)/JUCEConfig\\.cmake" match "${files}")
    set(JUCE_DIR ${CMAKE_MATCH_1} CACHE PATH "The folder of JUCEConfig.cmake")
endif()
