#include "Layout.h"
#include "VELTRANEAudioProcessorEditor.h"

#include <JuceCompat.h>

#include <cmath>

namespace
{
constexpr auto numSweepTicks = 15;

// How far below its value each control starts the opening sweep: about 15% of its range.
constexpr auto thresholdSweepDb = 10.5f;
constexpr auto attackSweepMs = 7.5000005f;
constexpr auto releaseSweepMs = 75.0f;

constexpr auto popUpHeight = 20;
constexpr auto popUpPadding = 12;

// From the top of a knob's picture, and from the top right corner of the handle's, to the top of the pop-up.
constexpr juce::Point<float> knobPopUpOffset { 0.0f, -9.0f };
constexpr juce::Point<float> handlePopUpOffset { -15.0f, -13.0f };

/** Fits a pop-up to its text. The anchor lies on its top edge, at this proportion of its width. */
void placePopUp (juce::Label& label, juce::Point<float> anchor, float proportionOfWidth)
{
    const auto width =
        static_cast<int> (std::ceil (compat::textWidth (label.getFont(), label.getText()))) + popUpPadding;
    const auto left = anchor.x - static_cast<float> (width) * proportionOfWidth;
    label.setBounds (static_cast<int> (left), static_cast<int> (anchor.y), width, popUpHeight);
}

void placeKnobPopUp (juce::Label& label, const juce::Image& picture, juce::Rectangle<float> knobArea)
{
    const auto drawn = layout::drawnArea (picture, knobArea.getCentre());
    placePopUp (label, knobArea.getCentre().withY (drawn.getY()) + knobPopUpOffset, 0.5f);
}
} // namespace

void VELTRANEAudioProcessorEditor::timerCallback()
{
    feedMeter();
    placePopUps();

    if (introAnimating)
        advanceSweep();

    feedGlow();
    repaint();
}

void VELTRANEAudioProcessorEditor::feedMeter()
{
    const auto running = processorRef.transportRunning.load (std::memory_order_relaxed);
    grMeter.setGainReduction (running ? processorRef.gainReductionDb[0].load (std::memory_order_relaxed) : 0.0f);
}

void VELTRANEAudioProcessorEditor::placePopUps()
{
    if (hoverAttack)
        placeKnobPopUp (attackValueLabel, attackKnobImage, layout::attackKnobArea);

    if (hoverRelease)
        placeKnobPopUp (releaseValueLabel, releaseKnobImage, layout::releaseKnobArea);

    if (hoverThreshold)
        placePopUp (thresholdValueLabel, getHandleArea().getTopRight() + handlePopUpOffset, 0.0f);

    for (auto* control : controls)
        control->valueLabel.setVisible (control->hover);
}

void VELTRANEAudioProcessorEditor::startSweep()
{
    for (auto* control : controls)
        control->introTarget = getParameterValue (*control);

    showSweep (0.0f);
}

void VELTRANEAudioProcessorEditor::advanceSweep()
{
    introAnimating = ++introFrame < numSweepTicks;

    // The parameter is asked, as the slider says nothing of a change to the very value that the sweep is showing.
    for (auto* control : controls)
        if (! introAnimating || ! compat::exactlyEqual (getParameterValue (*control), control->introTarget))
            leaveSweep (*control);

    const auto remaining = 1.0f - static_cast<float> (introFrame) / numSweepTicks;
    showSweep (1.0f - remaining * remaining);
}

void VELTRANEAudioProcessorEditor::showSweep (float progress)
{
    const auto sweep = [progress] (Control& control, float distance)
    {
        if (control.sweeping)
            control.show ((control.introTarget - distance) + progress * distance);
    };

    sweep (threshold, thresholdSweepDb);
    sweep (attack, attackSweepMs);
    sweep (release, releaseSweepMs);
}

void VELTRANEAudioProcessorEditor::leaveSweep (Control& control)
{
    control.sweeping = false;
    control.show (getParameterValue (control));
}

void VELTRANEAudioProcessorEditor::feedGlow()
{
    const auto pointer = getMouseXYRelative().toFloat();
    glowOverlay->setBreathing (processorRef.outputActive.load (std::memory_order_relaxed));
    glowOverlay->setLightPosition (pointer.x / static_cast<float> (getWidth()),
                                   pointer.y / static_cast<float> (getHeight()));
}
