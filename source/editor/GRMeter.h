#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A column of dots that lights from the top down as the gain reduction grows, with a full scale of 20 dB.

    It eases towards the value it is given on a timer of its own, and draws no background.
*/
class GRMeter final : public juce::Component, public juce::Timer
{
public:
    GRMeter();
    ~GRMeter() override;

    /** The sign is ignored. */
    void setGainReduction (float reductionDb) { targetGainReduction = reductionDb; }

    void setNumSegments (int);

    /** How far this dot, counted from the top, is lit: from 0 to 1. */
    float segmentLevel (int index) const;

    void paint (juce::Graphics&) override;
    void timerCallback() override;

private:
    juce::Colour colourFor (float level) const;

    const juce::Colour offColour = juce::Colour (0xff6c4c28).withAlpha (0.08f);
    const juce::Colour brightColour { 0xffe6d1b5 };
    const juce::Colour dimColour = brightColour.withAlpha (0.62f);
    const juce::Colour fullColour = juce::Colours::white;

    float targetGainReduction = 0.0f;
    float displayGainReduction = 0.0f;
    int numSegments = 20;

    static constexpr float segmentSpacing = 7.0f;
    static constexpr float dotDiameter = 4.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GRMeter)
};
