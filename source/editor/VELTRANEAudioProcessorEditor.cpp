/*
 * Sets up the editor: it loads the pictures, links three sliders to the processor's parameters,
 * and lays the glow over everything else. The sliders hold the values and ranges, while the editor
 * paints the controls and handles the mouse itself. Values are read in two ways:
 * getParameterValue() asks the processor, whereas getProportion() and fillPopUp() ask the slider,
 * which may differ during the opening sweep.
 */
#include "VELTRANEAudioProcessorEditor.h"

#include "Layout.h"

#include <BinaryData.h>
#include <JuceCompat.h>

namespace
{
// About 30 ticks a second, so the opening sweep of 15 ticks takes roughly half a second.
constexpr auto tickIntervalMs = 33;

// A breath takes 2 pi / 0.14, or about 45 ticks: 1.5 seconds at 30 Hz. The following light reaches
// 0.25 * 400 = 100 pixels.
const GlowOverlay::Settings glowSettings { .maskOffsetX = layout::faceplateMargin,
                                           .maskOffsetY = layout::faceplateMargin,
                                           .edgeColour = juce::Colour (0xffffffff),
                                           .midColour = juce::Colour (0xfffff5ee),
                                           .breathStep = 0.14f,
                                           .pulseStep = 0.12f,
                                           .riseSmoothing = 0.05f,
                                           .fallSmoothing = 0.25f,
                                           .ambientTarget = 0.2f,
                                           .lightRadius = 0.25f,
                                           .maxLevel = 0.75f,
                                           .minLevel = 0.0f,
                                           .featherRadius = 8,
                                           .frameRateHz = 30 };
} // namespace

VELTRANEAudioProcessorEditor::VELTRANEAudioProcessorEditor (VELTRANEAudioProcessor& owner)
    : AudioProcessorEditor (owner),
      processorRef (owner)
{
    using namespace BinaryData;
    // The cache hands out a null picture for data it cannot decode; drawBackground() checks for
    // that.
    const auto load = juce::ImageCache::getFromMemory;
    backgroundImage = load (VELTRANE_BG_3_png, VELTRANE_BG_3_pngSize);
    attackKnobImage = load (knob_line_veltrane_attack_png, knob_line_veltrane_attack_pngSize);
    releaseKnobImage = load (knob_line_veltrane_release_png, knob_line_veltrane_release_pngSize);
    thresholdHandleImage = load (thresh_slider_handle_veltrane_png, thresh_slider_handle_veltrane_pngSize);
    glowMaskImage = load (VELTRANE_glow_mask_png, VELTRANE_glow_mask_pngSize);

    grMeter.setNumSegments (layout::numMeterDots);
    grMeter.setBounds (layout::meterArea);
    addAndMakeVisible (grMeter);

    thresholdAttachment = attachSlider (threshold, juce::Slider::LinearVertical);
    attackAttachment = attachSlider (attack, juce::Slider::RotaryVerticalDrag);
    releaseAttachment = attachSlider (release, juce::Slider::RotaryVerticalDrag);

    for (auto* control : controls)
        addValueLabel (control->valueLabel);

    // Has to come before setSize(), which calls resized() at once, and that uses the overlay.
    addGlowOverlay();
    setSize (layout::windowSize, layout::windowSize);
    // Has to follow the attachments, as each one sets its slider to the parameter's value and
    // would overwrite the start of the sweep.
    startSweep();
    startTimer (tickIntervalMs);
}

VELTRANEAudioProcessorEditor::~VELTRANEAudioProcessorEditor()
{
    stopTimer();
    juce::ImageCache::releaseUnusedImages();
}

void VELTRANEAudioProcessorEditor::resized()
{
    // drawBackground() compares only the scale, so without this a new size would keep the old
    // picture.
    stretchedBackground = {};
    glowOverlay->setBounds (getLocalBounds());
    glowOverlay->toFront (false);
}

// The caller owns the attachment and must destroy it before the slider, which it refers to and
// listens to.
std::unique_ptr<VELTRANEAudioProcessorEditor::SliderAttachment>
VELTRANEAudioProcessorEditor::attachSlider (Control& control, juce::Slider::SliderStyle style)
{
    control.slider.setSliderStyle (style);
    control.slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    addAndMakeVisible (control.slider);

    // The attachment gives the slider the parameter's range and value.
    return std::make_unique<SliderAttachment> (processorRef.parameters, control.info.id, control.slider);
}

void VELTRANEAudioProcessorEditor::addValueLabel (juce::Label& label)
{
    label.setFont (compat::legacyFont (layout::popUpFontHeight));
    // Invisible as a component, since drawPopUp() paints the text and its background.
    label.setColour (juce::Label::textColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setJustificationType (juce::Justification::centred);
    label.setInterceptsMouseClicks (false, false);
    // Added hidden; placePopUps() shows it while its control is hovered.
    addChildComponent (label);
}

void VELTRANEAudioProcessorEditor::addGlowOverlay()
{
    glowOverlay = std::make_unique<GlowOverlay> (glowSettings);
    glowOverlay->setMaskImage (glowMaskImage);
    addAndMakeVisible (*glowOverlay);
    glowOverlay->triggerPulse();
}

float VELTRANEAudioProcessorEditor::getParameterValue (const Control& control) const
{
    const auto* parameter = processorRef.parameters.getParameter (control.info.id);
    // getValue() is normalised from 0 to 1, and the result is in the parameter's own unit. The id
    // must name an existing parameter.
    return parameter->convertFrom0to1 (parameter->getValue());
}

float VELTRANEAudioProcessorEditor::getHandleY() const
{
    // Follows the slider, so this is where the handle is seen: a proportion of 0.5 gives 294 -
    // 62.5 = 231.5.
    return layout::handleYFor (threshold.getProportion());
}

juce::Rectangle<float> VELTRANEAudioProcessorEditor::getHandleArea() const
{
    return layout::drawnArea (thresholdHandleImage, { layout::thresholdTrackX, getHandleY() });
}

float VELTRANEAudioProcessorEditor::Control::getProportion() const
{
    // Linear in the value, whatever the slider's skew: 35 in a range from 10 to 60 gives 0.5. The
    // range must not be empty.
    return static_cast<float> ((slider.getValue() - slider.getMinimum()) / slider.getRange().getLength());
}

void VELTRANEAudioProcessorEditor::Control::fillPopUp()
{
    // The pop-up keeps its old width until placePopUps() fits it to this text on a later tick.
    valueLabel.setText (params::toText (info, static_cast<float> (slider.getValue())), juce::dontSendNotification);
}
