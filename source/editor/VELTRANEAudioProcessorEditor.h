#pragma once

#include "GRMeter.h"
#include "GlowOverlay.h"

#include <processor/Parameters.h>
#include <processor/VELTRANEAudioProcessor.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

/** The plug-in's window. It runs on the message thread alone, and polls the processor from its timer.

    The controls are drawn from pictures. Behind each stands a slider without any area, which holds its value and keeps
    it in step with the parameter, and a label that draws nothing, which holds the text and bounds of its pop-up.
*/
class VELTRANEAudioProcessorEditor final : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    explicit VELTRANEAudioProcessorEditor (VELTRANEAudioProcessor&);
    ~VELTRANEAudioProcessorEditor() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    /** How the logo opens the maker's page. It can be replaced, so that no test starts a browser. */
    std::function<void (const juce::URL&)> openPage = [] (const juce::URL& url) { url.launchInDefaultBrowser(); };

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;

    /** The members that make up one control, so that what the three have in common is written once. */
    struct Control
    {
        /** The value shown, as a proportion of the range. */
        float getProportion() const;

        /** Changes what is shown, and not the parameter. */
        void show (float value) { slider.setValue (value, juce::dontSendNotification); }

        void fillPopUp();

        const params::Info& info;
        juce::Slider& slider;
        juce::Label& valueLabel;
        bool& hover;
        bool& dragging;
        float& introTarget;
        bool sweeping = true;
    };

    std::unique_ptr<SliderAttachment> attachSlider (Control&, juce::Slider::SliderStyle);
    void addValueLabel (juce::Label&);
    void addGlowOverlay();
    float getParameterValue (const Control&) const;
    juce::Rectangle<float> getHandleArea() const;
    float getHandleY() const;

    // Painting.cpp
    void drawBackground (juce::Graphics&);
    void drawThresholdHandle (juce::Graphics&) const;
    void drawAttackKnob (juce::Graphics&) const;
    void drawReleaseKnob (juce::Graphics&) const;

    // Mouse.cpp
    void grab (Control&, float pointerY);
    void grabThresholdHandle (float pointerY);
    void turnKnob (Control&, float pointerY);
    void moveThresholdHandle (float handleY);
    void setParameter (Control&, double value);

    // Timer.cpp
    void feedMeter();
    void placePopUps();
    void startSweep();
    void advanceSweep();
    void showSweep (float progress);
    void leaveSweep (Control&);
    void feedGlow();

    VELTRANEAudioProcessor& processorRef;

    juce::Image backgroundImage, attackKnobImage, releaseKnobImage, thresholdHandleImage, glowMaskImage;
    juce::Image stretchedBackground; ///< In physical pixels: stretching costs more than all the rest of a frame.
    float stretchedScale = 0.0f;

    bool draggingAttack = false, draggingRelease = false, draggingThreshold = false;
    bool hoverAttack = false, hoverRelease = false, hoverThreshold = false;
    float lastDragY = 0.0f; ///< For a knob, the pointer at the previous event; for the handle, at the press.
    float dragStartHandleY = 0.0f;

    juce::Label attackValueLabel, releaseValueLabel, thresholdValueLabel;
    GRMeter grMeter;
    juce::Slider thresholdSlider, attackSlider, releaseSlider;

    // Declared after the sliders, so that they let go of them in time.
    std::unique_ptr<SliderAttachment> thresholdAttachment, attackAttachment, releaseAttachment;

    std::unique_ptr<GlowOverlay> glowOverlay;

    bool introAnimating = true;
    int introFrame = 0;
    float introTargetThreshold = 0.0f, introTargetAttack = 0.0f, introTargetRelease = 0.0f;

    Control attack { params::attack, attackSlider, attackValueLabel, hoverAttack, draggingAttack, introTargetAttack };
    Control release { params::release, releaseSlider,   releaseValueLabel,
                      hoverRelease,    draggingRelease, introTargetRelease };
    Control threshold { params::threshold, thresholdSlider,   thresholdValueLabel,
                        hoverThreshold,    draggingThreshold, introTargetThreshold };

    /** In the order in which their pop-ups cover one another. */
    const std::array<Control*, 3> controls { &attack, &release, &threshold };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VELTRANEAudioProcessorEditor)
};
