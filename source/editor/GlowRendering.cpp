#include "GlowOverlay.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{
using Pixels = juce::Image::BitmapData;

constexpr juce::uint8 keepNone = 0, keepAll = 255;

/** Of the centred glow, as a share of the overlay's longer side. */
constexpr auto glowRadius = 0.95f;

struct Stop
{
    double position;
    juce::Colour colour;
    float strength; ///< As a share of the layer's level.
};

/** Draws a round light that is white at its centre and fades out through the stops. */
void drawLight (juce::Graphics& g,
                juce::Point<float> centre,
                float radius,
                float level,
                juce::Colour edgeColour,
                std::initializer_list<Stop> stops)
{
    juce::ColourGradient gradient (juce::Colours::white.withAlpha (level), centre, edgeColour.withAlpha (0.0f),
                                   centre.translated (radius, 0.0f), true);

    for (const auto& stop : stops)
        gradient.addColour (stop.position, stop.colour.withAlpha (level * stop.strength));

    g.setGradientFill (gradient);
    g.fillRect (juce::Rectangle (2.0f * radius, 2.0f * radius).withCentre (centre).getSmallestIntegerContainer());
}

bool contains (const Pixels& pixels, int x, int y)
{
    return juce::isPositiveAndBelow (x, pixels.width) && juce::isPositiveAndBelow (y, pixels.height);
}

/** Lets a pixel of the edge mask keep no more than this, if there is such a pixel. */
void limitKeep (const Pixels& edgeMask, int x, int y, juce::uint8 keep)
{
    if (contains (edgeMask, x, y))
        *edgeMask.getPixelPointer (x, y) = std::min (*edgeMask.getPixelPointer (x, y), keep);
}

/** Dims the light around one pixel of the shape, the more the nearer. */
void featherAround (const Pixels& edgeMask, int x, int y, int radius)
{
    for (auto dy = -radius; dy <= radius; ++dy)
    {
        for (auto dx = -radius; dx <= radius; ++dx)
        {
            if (const auto squared = dx * dx + dy * dy; squared < radius * radius)
            {
                const auto proportion = std::sqrt (static_cast<float> (squared)) / static_cast<float> (radius);
                limitKeep (edgeMask, x + dx, y + dy, static_cast<juce::uint8> (proportion * keepAll));
            }
        }
    }
}

/** Removes the light from the shape, and feathers it from the shape's outline, where the nearest pixel always lies. */
void cutOutShape (const Pixels& edgeMask, const Pixels& shape, juce::Point<int> offset, int featherRadius)
{
    const auto inShape = [&shape] (int x, int y)
    { return contains (shape, x, y) && ! shape.getPixelColour (x, y).isTransparent(); };

    for (auto y = 0; y < shape.height; ++y)
    {
        for (auto x = 0; x < shape.width; ++x)
        {
            if (! inShape (x, y))
                continue;

            limitKeep (edgeMask, x + offset.x, y + offset.y, keepNone);

            if (! (inShape (x - 1, y) && inShape (x + 1, y) && inShape (x, y - 1) && inShape (x, y + 1)))
                featherAround (edgeMask, x + offset.x, y + offset.y, featherRadius);
        }
    }
}

/** The pixels that keep any light, as one rectangle for each run in each row. */
juce::RectangleList<int> findLitArea (const Pixels& edgeMask)
{
    juce::RectangleList<int> area;

    for (auto y = 0; y < edgeMask.height; ++y)
    {
        const auto* row = edgeMask.getLinePointer (y);
        const auto* rowEnd = row + edgeMask.width;

        for (const auto* runEnd = row; runEnd != rowEnd;)
        {
            const auto* run = std::find_if (runEnd, rowEnd, [] (auto keep) { return keep != keepNone; });
            runEnd = std::find (run, rowEnd, keepNone);
            area.addWithoutMerging ({ static_cast<int> (run - row), y, static_cast<int> (runEnd - run), 1 });
        }
    }

    return area;
}

/** A centred rectangle that no light reaches, not even when a dense screen stretches the picture and blurs it. */
juce::Rectangle<int> findUnlitCore (const juce::RectangleList<int>& litArea, juce::Rectangle<int> core)
{
    while (litArea.intersectsRectangle (core))
        core.reduce (1, 1);

    return core.reduced (1);
}
} // namespace

void GlowOverlay::paint (juce::Graphics& g)
{
    if ((glowLevel < faintLevel && ambientLevel < faintLevel) || glowImage.isNull())
        return;

    if (! edgeMaskValid || edgeMask.getBounds() != glowImage.getBounds())
        rebuildEdgeMask();

    renderGlow();
    applyEdgeMask();

    g.excludeClipRegion (unlitCore);
    g.setOpacity (1.0f);
    g.drawImageAt (glowImage, 0, 0);
}

void GlowOverlay::renderGlow()
{
    glowImage.clear (glowImage.getBounds());

    // No gradient is worked out where the mask would remove it.
    juce::Graphics g (glowImage);
    g.reduceClipRegion (litArea);

    const auto area = glowImage.getBounds().toFloat();
    const auto longerSide = std::max (area.getWidth(), area.getHeight());
    const auto white = juce::Colours::white, mid = settings.midColour, edge = settings.edgeColour;

    if (glowLevel > faintLevel)
        drawLight (g, area.getCentre(), longerSide * glowRadius, glowLevel, edge,
                   { { 0.1, white, 0.85f },
                     { 0.25, mid, 0.6f },
                     { 0.4, mid, 0.35f },
                     { 0.55, edge, 0.2f },
                     { 0.7, edge, 0.1f },
                     { 1.0, edge, 0.05f } });

    if (ambientLevel > faintLevel)
        drawLight (g, area.getRelativePoint (lightX, lightY), longerSide * settings.lightRadius, ambientLevel, edge,
                   { { 0.15, white, 0.75f }, { 0.3, mid, 0.45f }, { 0.5, edge, 0.15f }, { 0.7, edge, 0.03f } });
}

void GlowOverlay::applyEdgeMask()
{
    const Pixels light (glowImage, Pixels::readWrite);
    const Pixels keeps (edgeMask, Pixels::readOnly);

    for (const auto& run : litArea)
    {
        for (auto x = run.getX(), y = run.getY(); x < run.getRight(); ++x)
        {
            if (const auto keep = *keeps.getPixelPointer (x, y); keep != keepAll)
            {
                const auto colour = light.getPixelColour (x, y);
                light.setPixelColour (x, y,
                                      colour.withAlpha (static_cast<juce::uint8> (colour.getAlpha() * keep / keepAll)));
            }
        }
    }
}

void GlowOverlay::rebuildEdgeMask()
{
    const juce::SoftwareImageType software;
    edgeMask = juce::Image (juce::Image::SingleChannel, glowImage.getWidth(), glowImage.getHeight(), false, software);
    edgeMask.clear (edgeMask.getBounds(), juce::Colours::white);
    const Pixels keeps (edgeMask, Pixels::readWrite);

    if (const auto shape = software.convert (maskImage); shape.isValid())
    {
        const juce::Point offset { static_cast<int> (settings.maskOffsetX), static_cast<int> (settings.maskOffsetY) };
        cutOutShape (keeps, Pixels (shape, Pixels::readOnly), offset, settings.featherRadius);
    }

    litArea = findLitArea (keeps);
    unlitCore = findUnlitCore (litArea, edgeMask.getBounds());
    edgeMaskValid = true;
}
