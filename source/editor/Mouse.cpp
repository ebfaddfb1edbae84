#include "Layout.h"
#include "VELTRANEAudioProcessorEditor.h"

#include <algorithm>
#include <cmath>

namespace
{
/** The share of a knob's range that one pixel of dragging covers. */
constexpr auto knobSensitivity = 0.005f;

/** A press further than this from the handle's centre moves the handle there. */
constexpr auto jumpDistance = 20.0f;
} // namespace

void VELTRANEAudioProcessorEditor::mouseMove (const juce::MouseEvent& event)
{
    const auto pointer = event.getPosition();

    hoverAttack = layout::attackKnobArea.contains (pointer.toFloat());
    hoverRelease = layout::releaseKnobArea.contains (pointer.toFloat());
    hoverThreshold = getHandleArea().contains (pointer.toFloat());

    for (auto* control : controls)
        if (control->hover)
            control->fillPopUp();

    setMouseCursor (layout::logoArea.contains (pointer) ? juce::MouseCursor::PointingHandCursor
                                                        : juce::MouseCursor::NormalCursor);
    repaint();
}

void VELTRANEAudioProcessorEditor::mouseDown (const juce::MouseEvent& event)
{
    if (layout::attackKnobArea.contains (event.position))
        grab (attack, event.position.y);
    else if (layout::releaseKnobArea.contains (event.position))
        grab (release, event.position.y);
    else if (layout::thresholdGrabZone.contains (event.position))
        grabThresholdHandle (event.position.y);
}

void VELTRANEAudioProcessorEditor::mouseDrag (const juce::MouseEvent& event)
{
    if (draggingAttack)
        turnKnob (attack, event.position.y);
    else if (draggingRelease)
        turnKnob (release, event.position.y);
    else if (draggingThreshold)
        moveThresholdHandle (layout::limitToTrack (event.position.y - lastDragY + dragStartHandleY));
}

void VELTRANEAudioProcessorEditor::mouseUp (const juce::MouseEvent& event)
{
    // The logo lies straight above the knobs, where an upward drag often ends.
    const auto endsDrag = draggingAttack || draggingRelease || draggingThreshold;

    if (! endsDrag && layout::logoArea.contains (event.getPosition()))
        openPage (juce::URL (VELTRANE_PRODUCT_PAGE));

    for (auto* control : controls)
        control->dragging = control->hover = false;

    repaint();
}

void VELTRANEAudioProcessorEditor::grab (Control& control, float pointerY)
{
    leaveSweep (control);
    control.dragging = control.hover = true;
    control.fillPopUp();
    lastDragY = pointerY;
}

void VELTRANEAudioProcessorEditor::grabThresholdHandle (float pointerY)
{
    // During the opening sweep the handle is seen below its place, and a press on what is seen is no miss either.
    const auto seenY = getHandleY();
    grab (threshold, pointerY);
    dragStartHandleY = getHandleY();

    if (std::min (std::abs (pointerY - seenY), std::abs (pointerY - dragStartHandleY)) > jumpDistance)
    {
        dragStartHandleY = layout::limitToTrack (pointerY);
        moveThresholdHandle (dragStartHandleY);
    }

    repaint();
}

void VELTRANEAudioProcessorEditor::turnKnob (Control& knob, float pointerY)
{
    const auto change = (knob.info.maximum - knob.info.minimum) * (lastDragY - pointerY) * knobSensitivity;
    lastDragY = pointerY;
    setParameter (knob, static_cast<float> (knob.slider.getValue()) + change);
}

void VELTRANEAudioProcessorEditor::moveThresholdHandle (float handleY)
{
    const auto range = thresholdSlider.getRange();
    setParameter (threshold, range.getStart() + layout::proportionAt (handleY) * range.getLength());
}

void VELTRANEAudioProcessorEditor::setParameter (Control& control, double value)
{
    // The slider snaps and limits the value, and its attachment hands it to the parameter before this returns.
    control.slider.setValue (value, juce::sendNotificationSync);
    control.fillPopUp();
    repaint();
}
