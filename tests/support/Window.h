#pragma once

#include "Rig.h"

#include <BinaryData.h>
#include <editor/VELTRANEAudioProcessorEditor.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace test
{
inline juce::Image embeddedPicture (const char* name)
{
    auto size = 0;
    const auto* data = BinaryData::getNamedResource (name, size);
    return juce::ImageCache::getFromMemory (data, size);
}

inline juce::Image blankImage (int width, int height, juce::Image::PixelFormat format = juce::Image::ARGB)
{
    return { format, width, height, true, juce::SoftwareImageType() };
}

/** What a function draws on a blank picture of this size in logical pixels. */
template <typename Draw>
juce::Image draw (juce::Rectangle<int> bounds, float scale, Draw drawInto)
{
    const auto pixels = (bounds.toFloat() * scale).getSmallestIntegerContainer();
    auto image = blankImage (pixels.getWidth(), pixels.getHeight());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    drawInto (g);
    return image;
}

/** What a component paints itself, without its children. */
inline juce::Image paintOf (juce::Component& component, float scale = 1.0f)
{
    return draw (component.getLocalBounds(), scale, [&] (juce::Graphics& g) { component.paint (g); });
}

/** The smallest rectangle around the pixels in which two ARGB pictures differ; it is empty if there are none. */
inline juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b, int tolerance = 0)
{
    if (a.getBounds() != b.getBounds())
        return a.getBounds().getUnion (b.getBounds());

    using Pixels = juce::Image::BitmapData;
    const Pixels first (a, Pixels::readOnly), second (b, Pixels::readOnly);
    juce::Rectangle<int> area;

    for (auto y = 0; y < first.height; ++y)
        for (auto x = 0; x < first.width; ++x)
            for (auto byte = 0; byte < first.pixelStride; ++byte)
                if (std::abs (first.getPixelPointer (x, y)[byte] - second.getPixelPointer (x, y)[byte]) > tolerance)
                    area = area.getUnion ({ x, y, 1, 1 });

    return area;
}

/** An open editor whose three timers are stepped by hand, and the things a user does with it. */
struct Window
{
    using Point = juce::Point<float>;

    static constexpr int size = 400;
    static constexpr int numSweepTicks = 15;

    explicit Window (Rig& rig) : editor (dynamic_cast<VELTRANEAudioProcessorEditor*> (rig.processor.createEditor()))
    {
        editor->openPage = [this] (const juce::URL& url) { openedPages.add (url.toString (true)); };
        editor->setVisible (true);
    }

    template <typename Child>
    Child& child() const
    {
        const auto& children = editor->getChildren();
        return dynamic_cast<Child&> (
            **std::find_if (children.begin(), children.end(), [] (auto* c) { return dynamic_cast<Child*> (c); }));
    }

    void tick (int times = 1)
    {
        for (auto i = 0; i < times; ++i)
        {
            editor->timerCallback();
            child<GRMeter>().timerCallback();
            child<GlowOverlay>().timerCallback();
        }
    }

    /** Runs the opening sweep to its end. */
    void settle() { tick (numSweepTicks); }

    juce::MouseEvent eventAt (Point position) const
    {
        const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
        return { mouse, position, {}, 0, 0, 0, 0, 0, editor.get(), editor.get(), {}, position, {}, 1, false };
    }

    void move (Point position) { editor->mouseMove (eventAt (position)); }
    void press (Point position) { editor->mouseDown (eventAt (position)); }
    void drag (Point position) { editor->mouseDrag (eventAt (position)); }
    void release (Point position) { editor->mouseUp (eventAt (position)); }

    /** Presses at the first point, drags through the others, and lets go at the last. */
    void stroke (const std::vector<Point>& points)
    {
        press (points.front());
        std::for_each (points.begin() + 1, points.end(), [this] (Point point) { drag (point); });
        release (points.back());
    }

    /** Puts the pointer at this point of the editor for its timer, by moving the editor: the pointer is shared. */
    void restPointerAt (juce::Point<int> position)
    {
        editor->setTopLeftPosition (juce::Desktop::getMousePosition() - position);
    }

    std::unique_ptr<VELTRANEAudioProcessorEditor> editor;
    juce::StringArray openedPages;
};

/** A host's transport, connected to a processor while this exists. */
struct Transport final : juce::AudioPlayHead
{
    explicit Transport (juce::AudioProcessor& p) : processor (p)
    {
        position->setIsPlaying (true);
        processor.setPlayHead (this);
    }

    ~Transport() override { processor.setPlayHead (nullptr); }

    juce::Optional<PositionInfo> getPosition() const override
    {
        ++numQueries;
        return position;
    }

    juce::AudioProcessor& processor;
    juce::Optional<PositionInfo> position { PositionInfo() };
    mutable int numQueries = 0;
};
} // namespace test
