#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Soft light around a shape, which takes no mouse clicks and animates on a timer of its own.

    It has two layers: a centred glow that can pulse once or breathe, and a weaker light that follows a position.
    A level is the strength of a layer, from 0 to 1.
*/
class GlowOverlay final : public juce::Component, private juce::Timer
{
public:
    struct Settings
    {
        float maskOffsetX; ///< Where the mask picture lies in the overlay, in pixels.
        float maskOffsetY;
        juce::Colour edgeColour; ///< Of both layers, which are white at their centres. Alpha is ignored.
        juce::Colour midColour;
        float breathStep; ///< In radians per tick.
        float pulseStep;
        float riseSmoothing; ///< The share of the way to its target that a level covers in one tick.
        float fallSmoothing;
        float ambientTarget; ///< The level at which the following light settles.
        float lightRadius;   ///< Of the following light, as a share of the overlay's longer side.
        float maxLevel;      ///< The peak of the pulse and the top of a breath.
        float minLevel;      ///< The bottom of a breath.
        int featherRadius;   ///< The pixels over which the light fades in around the shape.
        int frameRateHz;
    };

    explicit GlowOverlay (const Settings&);
    ~GlowOverlay() override;

    /** The light is removed wherever this picture is not fully transparent. A null picture removes nothing. */
    void setMaskImage (const juce::Image&);

    /** Breathing resumes where it stopped. */
    void setBreathing (bool shouldBreathe) { breathing = shouldBreathe; }

    /** Starts the pulse afresh. It wins over breathing while it lasts. */
    void triggerPulse();

    /** As shares of the width and the height, limited to between 0 and 1. */
    void setLightPosition (float x, float y);

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

private:
    void advancePhases();
    float getGlowTarget() const;

    // GlowRendering.cpp
    void renderGlow();
    void applyEdgeMask();
    void rebuildEdgeMask();

    /** A level, or a change of level, that nobody could see. */
    static constexpr float faintLevel = 0.001f;

    const Settings settings;
    juce::Image maskImage;
    juce::Image glowImage; ///< Where both layers are drawn and masked before they go on screen.
    bool needsRedraw = true;
    float breathPhase = 0.0f;
    float glowLevel = 0.0f;
    float ambientLevel = 0.0f;
    float lightX = 0.5f, lightY = 0.5f;
    bool pulseActive = false;
    float pulsePhase = 0.0f;
    bool breathing = false;
    juce::Image edgeMask; ///< How much of the light each pixel keeps, from 0 to 255.
    bool edgeMaskValid = false;
    juce::RectangleList<int> litArea; ///< The pixels that keep any light, in runs one row high.
    juce::Rectangle<int> unlitCore;   ///< Most of the others, as one rectangle that is cheap to leave out on screen.

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlowOverlay)
};
