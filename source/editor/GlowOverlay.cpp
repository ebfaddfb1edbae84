/*
 * Eases the two light levels towards their targets on each timer tick, and repaints only while
 * there is light to see or a change to show. A new mask, size or light position just raises
 * needsRedraw, so several changes between two ticks cost one repaint. The phases advance first, as
 * the glow's target is worked out from them.
 */
#include "GlowOverlay.h"

#include <algorithm>
#include <cmath>

namespace
{
/** Smaller moves of the light, as a share of the overlay's size, are not worth a repaint. */
constexpr auto smallestMove = 0.01f;
} // namespace

GlowOverlay::GlowOverlay (const Settings& settingsToUse) : settings (settingsToUse)
{
    setInterceptsMouseClicks (false, false);
    startTimerHz (settings.frameRateHz);
}

GlowOverlay::~GlowOverlay()
{
    stopTimer();
}

void GlowOverlay::setMaskImage (const juce::Image& newMask)
{
    maskImage = newMask;
    edgeMaskValid = false;
    needsRedraw = true;
}

void GlowOverlay::triggerPulse()
{
    pulseActive = true;
    pulsePhase = 0.0f;
}

void GlowOverlay::setLightPosition (float x, float y)
{
    x = std::clamp (x, 0.0f, 1.0f);
    y = std::clamp (y, 0.0f, 1.0f);

    // Measured from the last position taken, not the last one given, so a slow drift still adds up
    // to a move.
    if (std::abs (x - lightX) > smallestMove || std::abs (y - lightY) > smallestMove)
    {
        lightX = x;
        lightY = y;
        needsRedraw = true;
    }
}

void GlowOverlay::resized()
{
    // A JUCE image needs at least one pixel each way.
    if (getLocalBounds().isEmpty())
        return;

    // It is read and written pixel by pixel, and a native picture may live on the GPU.
    glowImage = juce::Image (juce::Image::ARGB, getWidth(), getHeight(), true, juce::SoftwareImageType());
    needsRedraw = true;
}

void GlowOverlay::timerCallback()
{
    advancePhases();

    const auto target = getGlowTarget();
    const auto glowChange =
        (target - glowLevel) * (glowLevel > target ? settings.fallSmoothing : settings.riseSmoothing);
    const auto ambientChange = (settings.ambientTarget - ambientLevel) * settings.riseSmoothing;
    glowLevel += glowChange;
    ambientLevel += ambientChange;

    if (needsRedraw
        || std::max ({ std::abs (glowChange), std::abs (ambientChange), glowLevel + ambientLevel }) > faintLevel)
    {
        needsRedraw = false;
        repaint();
    }
}

void GlowOverlay::advancePhases()
{
    using Constants = juce::MathConstants<float>;

    if (pulseActive)
    {
        pulsePhase += settings.pulseStep;
        // The sine is back at zero at pi: with a step of 0.12 the pulse ends on its 27th tick.
        pulseActive = pulsePhase < Constants::pi;
    }

    if (breathing)
    {
        breathPhase += settings.breathStep;

        if (breathPhase >= Constants::twoPi)
            breathPhase -= Constants::twoPi;
    }
}

float GlowOverlay::getGlowTarget() const
{
    // The breath's phase runs on under a pulse, and the smoothing evens out the step when
    // breathing takes over.
    if (pulseActive)
        return std::sin (pulsePhase) * settings.maxLevel;

    if (breathing)
        return (std::sin (breathPhase) + 1.0f) * 0.5f * (settings.maxLevel - settings.minLevel) + settings.minLevel;

    return 0.0f;
}
