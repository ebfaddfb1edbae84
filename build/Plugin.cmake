juce_add_plugin(VELTRANE
    FORMATS ${VELTRANE_FORMATS}
    PRODUCT_NAME ${VELTRANE_NAME}
    COMPANY_NAME ${VELTRANE_MAKER}
    COMPANY_WEBSITE ${VELTRANE_WEBSITE}
    COMPANY_EMAIL ${VELTRANE_EMAIL}
    BUNDLE_ID ${VELTRANE_IDENTIFIER}
    PLUGIN_MANUFACTURER_CODE ${VELTRANE_MAKER_CODE}
    PLUGIN_CODE ${VELTRANE_PLUGIN_CODE}
    VST3_CATEGORIES Fx ${VELTRANE_CATEGORY}
    AAX_IDENTIFIER ${VELTRANE_IDENTIFIER}
    AAX_CATEGORY ${VELTRANE_AAX_CATEGORY})

veltrane_add_sources(VELTRANE
    source/editor/GlowOverlay.cpp
    source/editor/GlowRendering.cpp
    source/editor/GRMeter.cpp
    source/editor/Mouse.cpp
    source/editor/Painting.cpp
    source/editor/Timer.cpp
    source/editor/VELTRANEAudioProcessorEditor.cpp
    source/processor/Gate.cpp
    source/processor/Parameters.cpp
    source/processor/SavedState.cpp
    source/processor/VELTRANEAudioProcessor.cpp)

set(pictures
    assets/knob_line_veltrane_attack.png
    assets/knob_line_veltrane_release.png
    assets/thresh_slider_handle_veltrane.png
    assets/VELTRANE_BG_3.png
    assets/VELTRANE_BG_4.png
    assets/VELTRANE_glow_mask.png)

list(TRANSFORM pictures PREPEND ${PROJECT_SOURCE_DIR}/)
juce_add_binary_data(veltrane_pictures SOURCES ${pictures})

# A changed picture may otherwise not be encoded again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pictures})

target_link_libraries(VELTRANE PRIVATE veltrane_pictures)
target_include_directories(VELTRANE PRIVATE source)
target_compile_definitions(VELTRANE PRIVATE VELTRANE_PRODUCT_PAGE="${VELTRANE_PRODUCT_PAGE}")

# Left on, this would give the VST3 classes identifiers other than those in users' projects.
target_compile_definitions(VELTRANE PRIVATE JUCE_VST3_CAN_REPLACE_VST2=0)

veltrane_compile_juce_into(VELTRANE)

get_target_property(VELTRANE_BUNDLE VELTRANE_VST3 JUCE_PLUGIN_ARTEFACT_FILE)
set(VELTRANE_BUNDLE $<GENEX_EVAL:${VELTRANE_BUNDLE}>)
