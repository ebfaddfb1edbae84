/*
 * Paints the glow that the editor's own drawing can be compared with. The constructor works out
 * once, from the mask, how much of each pixel is kept; render() then draws a centred glow and a
 * movable light into a blank picture and scales every pixel's alpha by that share. Rendering
 * changes no member, so one object serves any number of levels and light positions.
 */
#pragma once

#include "Window.h"

#include <algorithm>
#include <cmath>

namespace test
{
/** The editor's glow, the plain and slow way: both gradients over the whole picture, then one pixel at a time. */
class ReferenceGlow
{
public:
    // Only the size of the bounds is used. The offset is where the mask's top left corner lies in
    // the picture, so it is subtracted to get from picture to mask.
    ReferenceGlow (juce::Rectangle<int> bounds, const juce::Image& mask, juce::Point<int> offset, int featherRadius)
        : keeps (blankImage (bounds.getWidth(), bounds.getHeight(), juce::Image::SingleChannel))
    {
        for (auto y = 0; y < keeps.getHeight(); ++y)
            for (auto x = 0; x < keeps.getWidth(); ++x)
                keeps.setPixelAt (x, y, white.withAlpha (keepAt (mask, x - offset.x, y - offset.y, featherRadius)));
    }

    /** The light's position is given as shares of the width and the height. */
    juce::Image render (float glowLevel, float ambientLevel, juce::Point<float> light) const
    {
        auto image = blankImage (keeps.getWidth(), keeps.getHeight());

        drawLight (image, { 0.5f, 0.5f }, 0.95f, glowLevel,
                   { { 0.1, white, 0.85f },
                     { 0.25, mid, 0.6f },
                     { 0.4, mid, 0.35f },
                     { 0.55, white, 0.2f },
                     { 0.7, white, 0.1f },
                     { 1.0, white, 0.05f } });
        // The second light is blended over the first, so the order of the two calls matters.
        drawLight (image, light, 0.25f, ambientLevel,
                   { { 0.15, white, 0.75f }, { 0.3, mid, 0.45f }, { 0.5, white, 0.15f }, { 0.7, white, 0.03f } });

        for (auto y = 0; y < image.getHeight(); ++y)
        {
            for (auto x = 0; x < image.getWidth(); ++x)
            {
                const auto keep = keeps.getPixelAt (x, y).getAlpha();
                const auto colour = image.getPixelAt (x, y);

                // Fully kept pixels are not written back, which spares them a needless round trip
                // through a colour. For others the division rounds down: alpha 200 with keep 128
                // gives 100.
                if (keep != 255)
                    image.setPixelAt (x, y,
                                      colour.withAlpha (static_cast<juce::uint8> (colour.getAlpha() * keep / 255)));
            }
        }

        return image;
    }

private:
    static juce::uint8 keepAt (const juce::Image& mask, int x, int y, int featherRadius)
    {
        // getPixelAt returns transparent outside the image, so neither this test nor the search
        // below needs bounds checks.
        if (! mask.getPixelAt (x, y).isTransparent())
            return 0;

        const auto radius = static_cast<float> (featherRadius);
        // One more than the radius stands for nothing found. With a radius of 4, a masked pixel 2
        // away gives 127 and one 4 away gives 255; the corners of the searched square lie farther
        // off and count as not found. With a radius of 0 the distance stays 1, so there is no
        // division by 0.
        auto distance = radius + 1.0f;

        for (auto dy = -featherRadius; dy <= featherRadius; ++dy)
            for (auto dx = -featherRadius; dx <= featherRadius; ++dx)
                if (! mask.getPixelAt (x + dx, y + dy).isTransparent())
                    distance = std::min (distance, std::sqrt (static_cast<float> (dx * dx + dy * dy)));

        return distance <= radius ? static_cast<juce::uint8> (distance / radius * 255.0f) : 255;
    }

    void drawLight (juce::Image& image,
                    juce::Point<float> place,
                    float size,
                    float level,
                    std::initializer_list<std::tuple<double, juce::Colour, float>> stops) const
    {
        const auto area = image.getBounds().toFloat();
        // The product is taken per axis, so { 0.5, 0.5 } is the middle.
        const auto centre = place * area.getBottomRight();
        // The radius follows the longer side: 400 by 300 at a size of 0.95 gives 380 pixels.
        const auto rim = centre.translated (std::max (area.getWidth(), area.getHeight()) * size, 0.0f);
        juce::ColourGradient gradient (white.withAlpha (level), centre, white.withAlpha (0.0f), rim, true);

        // Each stop's strength is a share of the level, so the whole light fades in proportion
        // when the level drops.
        for (const auto& [position, colour, strength] : stops)
            gradient.addColour (position, colour.withAlpha (level * strength));

        juce::Graphics g (image);
        g.setGradientFill (gradient);
        g.fillRect (area);
    }

    const juce::Colour white { 0xffffffff }, mid { 0xfffff5ee };
    juce::Image keeps;
};
} // namespace test
