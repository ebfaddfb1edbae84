/*
 * Paints the window from back to front: background, threshold handle, knob indicators, and last
 * the pop-ups, which therefore cover whatever they overlap. Handle and indicators are placed from
 * the sliders' current values, so a change shows at the next repaint without any state here. The
 * exception is the background, which is kept stretched to the screen's scale between paints, as
 * stretching it each time would be costly.
 */
#include "Layout.h"
#include "VELTRANEAudioProcessorEditor.h"

#include <JuceCompat.h>

#include <cmath>

namespace
{
// Clockwise from where the line lies in its picture: 1 degree at the minimum, and 260 more at the maximum.
constexpr auto indicatorStartRadians = 0.017453292f;
constexpr auto indicatorSweepRadians = 4.537856f;

constexpr auto popUpCornerSize = 4.0f;
const juce::Colour popUpColour { 0xd95a4632 };
const juce::Colour missingBackgroundColour { 0xfff0ebe5 };

// Renders the picture at the screen's own resolution: an area 400 wide at a scale of 1.25 becomes
// 500 pixels. The new image has no alpha and starts uncleared, so the white fill gives transparent
// parts of the picture a defined colour.
juce::Image stretch (const juce::Image& picture, juce::Rectangle<float> area, float scale)
{
    const auto pixels = (area * scale).getSmallestIntegerContainer();
    juce::Image stretched (juce::Image::RGB, pixels.getWidth(), pixels.getHeight(), false);

    juce::Graphics g (stretched);
    g.fillAll (juce::Colours::white);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.drawImage (picture, area, juce::RectanglePlacement::stretchToFit);
    return stretched;
}

void drawIndicator (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> knobArea, float proportion)
{
    // The order matters. The picture is halved, then moved so that its centre lies on the origin,
    // since a rotation turns about that point, and only then carried to the knob. A picture 200
    // pixels wide is drawn 100 wide and first moves left by 50. At a proportion of 0.5 it turns by
    // 131 degrees.
    g.drawImageTransformed (picture, juce::AffineTransform::scale (layout::pictureScale)
                                         .translated (layout::drawnArea (picture, {}).getPosition())
                                         .rotated (proportion * indicatorSweepRadians + indicatorStartRadians)
                                         .translated (knobArea.getCentre()));
}

// The label lends its place, font and text only; its own colours are transparent.
void drawPopUp (juce::Graphics& g, const juce::Label& label)
{
    const auto area = label.getBounds().toFloat();
    g.setColour (popUpColour);
    g.fillRoundedRectangle (area, popUpCornerSize);
    g.setColour (juce::Colours::white);
    g.setFont (label.getFont());
    g.drawText (label.getText(), area, juce::Justification::centred, true);
}
} // namespace

void VELTRANEAudioProcessorEditor::paint (juce::Graphics& g)
{
    drawBackground (g);
    drawThresholdHandle (g);
    drawAttackKnob (g);
    drawReleaseKnob (g);

    // The flag goes with the pointer at once; the label has its place only from the next tick on.
    for (const auto* control : controls)
        if (control->hover && control->valueLabel.isVisible())
            drawPopUp (g, control->valueLabel);
}

void VELTRANEAudioProcessorEditor::drawBackground (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();

    if (! backgroundImage.isValid())
    {
        g.fillAll (missingBackgroundColour);
        g.setColour (juce::Colours::red);
        g.drawText ("BACKGROUND PNG NOT FOUND", area, juce::Justification::centred, true);
        return;
    }

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    // resized() empties the stretched picture, so a change of size ends up here as well as a
    // change of scale.
    if (stretchedBackground.isNull() || ! compat::exactlyEqual (scale, stretchedScale))
    {
        stretchedBackground = stretch (backgroundImage, area, scale);
        stretchedScale = scale;
    }

    // Undoes the stretch in logical units, so that each stored pixel meets one pixel of the
    // screen.
    g.drawImageTransformed (stretchedBackground, juce::AffineTransform::scale (1.0f / scale));
}

void VELTRANEAudioProcessorEditor::drawThresholdHandle (juce::Graphics& g) const
{
    // On whole pixels, so that the handle looks the same at every height.
    const auto area = getHandleArea();
    g.drawImage (thresholdHandleImage, { std::trunc (area.getX()), std::trunc (area.getY()),
                                         std::trunc (area.getWidth()), std::trunc (area.getHeight()) });
}

void VELTRANEAudioProcessorEditor::drawAttackKnob (juce::Graphics& g) const
{
    drawIndicator (g, attackKnobImage, layout::attackKnobArea, attack.getProportion());
}

void VELTRANEAudioProcessorEditor::drawReleaseKnob (juce::Graphics& g) const
{
    drawIndicator (g, releaseKnobImage, layout::releaseKnobArea, release.getProportion());
}
