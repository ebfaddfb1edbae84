/*
 * Paints the editor into images and compares them with pictures drawn here by plain means, or
 * measures them where an exact picture would be too strict. Most tests let the window settle
 * first, because the controls move while it opens. Layout, scaling, knob angles, pop-ups, a
 * missing background and the repaint rate are covered in turn.
 */
#include "support/Matchers.h"

#include <JuceCompat.h>

namespace test
{
namespace
{
const juce::Rectangle<int> windowBounds { Window::size, Window::size };

/** Where the indicator of the knob with this centre points, in degrees clockwise from straight up. */
float findIndicator (const juce::Image& frame, juce::Point<float> centre)
{
    juce::Point<float> sum;

    for (auto y = -26; y < 26; ++y)
    {
        for (auto x = -26; x < 26; ++x)
        {
            // The half pixel puts the offsets at pixel centres, from -25.5 to 25.5, so that
            // opposite pixels cancel exactly.
            const auto offset = juce::Point (x, y).toFloat().translated (0.5f, 0.5f);
            const auto pixel = (centre + offset).toInt();

            if (offset.getDistanceFromOrigin() < 23.0f && frame.getPixelAt (pixel.x, pixel.y).getBlue() > 180)
                sum += offset;
        }
    }

    return juce::radiansToDegrees (juce::Point<float>().getAngleToPoint (sum));
}
} // namespace

TEST (Painting, TheWindowIsFixedAndOnlyTheMeterKeepsThePointerFromTheEditor)
{
    Rig rig;
    Window window (rig);
    // This point is in reach of both knobs, and the tick opens their pop-ups. The release pop-up
    // then covers the point, yet the editor must still be the component found there.
    window.move ({ 200.0f, 220.0f });
    window.tick();

    EXPECT_EQ (window.editor->getLocalBounds(), windowBounds);
    EXPECT_FALSE (window.editor->isResizable());
    EXPECT_EQ (window.child<GRMeter>().getBounds(), juce::Rectangle (272, 158, 20, 140));
    EXPECT_EQ (window.editor->getComponentAt (280, 200), &window.child<GRMeter>());
    EXPECT_EQ (window.editor->getComponentAt (200, 220), window.editor.get());
    EXPECT_EQ (window.editor->getComponentAt (0, 0), window.editor.get());
}

TEST (Painting, DrawsTheBackgroundAndTheHandleSharplyAtEveryScale)
{
    // The handle travels 125 pixels for 70 dB and its top is cut to a whole pixel: -45 dB gives
    // 274 - 62.5 = 211.5, drawn at 211. The last case returns to scale 1, so a background kept
    // from the scale before would be noticed.
    const std::tuple<float, float, int> cases[] = { { 1.0f, -80.0f, 274 },
                                                    { 2.0f, -10.0f, 149 },
                                                    { 1.5f, -45.0f, 211 },
                                                    { 1.25f, -68.0f, 252 },
                                                    { 1.0f, -45.0f, 211 } };

    Rig rig;
    Window window (rig);
    window.settle();

    for (const auto& [scale, thresholdDb, handleTop] : cases)
    {
        rig.set ("threshold", thresholdDb);

        const auto drawPlainly = [top = handleTop] (juce::Graphics& g)
        {
            g.fillAll (juce::Colours::white);
            g.drawImage (embeddedPicture ("VELTRANE_BG_3_png"), windowBounds.toFloat());
            g.drawImage (embeddedPicture ("thresh_slider_handle_veltrane_png"), 102, top, 43, 39, 0, 0, 87, 79);
        };

        // The indicators are not in the plain drawing, so differences are allowed inside the two
        // knobs, each 52 pixels wide and high, and nowhere else. The area is scaled because the
        // images are compared in physical pixels.
        const auto knobs = juce::Rectangle (174.0f, 156.0f, 52.0f, 132.0f) * scale;
        const auto rest = differingArea (paintOf (*window.editor, scale), draw (windowBounds, scale, drawPlainly));
        EXPECT_TRUE (knobs.contains (rest.toFloat())) << "at scale " << scale << ": " << rest.toString();
    }
}

TEST (Painting, TurnsEachIndicatorThrough260Degrees)
{
    // The angle is -133 degrees plus 260 times the position in the range. A release of 252.5 ms is
    // half way from 5 to 500, which gives -3. An attack of 25.1 ms is just past the middle and
    // gives -2.7, within the tolerance.
    const std::tuple<Rig::Values, float, float> cases[] = { { { -68.0f, 0.1f, 500.0f }, -133.0f, 127.0f },
                                                            { { -68.0f, 50.0f, 252.5f }, 127.0f, -3.0f },
                                                            { { -68.0f, 25.1f, 5.0f }, -3.0f, -133.0f } };

    for (const auto& [values, attackDegrees, releaseDegrees] : cases)
    {
        Rig rig (values);
        Window window (rig);
        window.settle();
        const auto frame = paintOf (*window.editor);

        EXPECT_NEAR (findIndicator (frame, { 200.0f, 182.0f }), attackDegrees, 1.5f);
        EXPECT_NEAR (findIndicator (frame, { 200.0f, 262.0f }), releaseDegrees, 1.5f);
    }
}

TEST (Painting, ShowsAPopUpFromTheNextTickUntilThePointerLeaves)
{
    const auto font = compat::legacyFont (12.0f);

    const auto popUp = [&] (const char* text, int top, bool centred)
    {
        // The box is as wide as its text, rounded up, plus 12 pixels. Knob pop-ups are centred in
        // the window, while the threshold's starts at x 130.
        const auto width = static_cast<int> (std::ceil (compat::textWidth (font, text))) + 12;
        return std::pair (text, juce::Rectangle (centred ? (Window::size - width) / 2 : 130, top, width, 20).toFloat());
    };

    const auto attack = popUp ("26.0 ms", 133, true), release = popUp ("200.0 ms", 213, true);
    const auto threshold = popUp ("-68.0 dB", 239, false);

    using PopUps = std::vector<std::remove_const_t<decltype (attack)>>;
    // Each knob reacts in a square of 100 pixels round its centre, without its right and bottom
    // edges. The attack's ends at y 231 and the release's begins at 212, so both open at 231 and
    // only one at 232. The handle's top is at 252.57 before rounding, so y 253 is on it and 252 is
    // not.
    const std::pair<Window::Point, PopUps> cases[] = {
        { { 150.0f, 132.0f }, { attack } },          { { 250.0f, 132.0f }, {} },
        { { 150.0f, 231.0f }, { attack, release } }, { { 150.0f, 232.0f }, { release } },
        { { 103.0f, 253.0f }, { threshold } },       { { 124.0f, 252.0f }, {} }
    };

    Rig rig;
    Window window (rig);
    window.settle();
    const auto bare = paintOf (*window.editor);

    for (const auto& [pointer, popUps] : cases)
    {
        SCOPED_TRACE (pointer.toString());
        // Images share their pixels when assigned, so without a real copy the drawing below would
        // spoil the picture of the bare window.
        auto expected = bare.createCopy();

        for (const auto& [text, area] : popUps)
        {
            juce::Graphics g (expected);
            g.setColour (juce::Colour (0xd95a4632));
            g.fillRoundedRectangle (area, 4.0f);
            g.setColour (juce::Colours::white);
            g.setFont (font);
            g.drawText (text, area, juce::Justification::centred);
        }

        window.move (pointer);
        EXPECT_THAT (paintOf (*window.editor), looksLike (bare));
        window.tick();
        EXPECT_THAT (paintOf (*window.editor), looksLike (expected));
        // Leaving closes the pop-up at once, with no tick in between, whereas opening waits for
        // one.
        window.move ({});
        EXPECT_THAT (paintOf (*window.editor), looksLike (bare));
        window.tick();
    }
}

TEST (Painting, SaysSoWhenTheBackgroundIsMissingAndStillDrawsTheControls)
{
    // A block of zeros as long as the real picture, so that the size the editor reads still fits.
    // It is declared before the setter and so outlives the time in which the pointer leads to it.
    const std::vector<char> notAPicture (BinaryData::VELTRANE_BG_3_pngSize);
    const juce::ScopedValueSetter<const char*> damage (BinaryData::VELTRANE_BG_3_png, notAPicture.data());

    // The window must open after the swap, or it could already hold the good picture.
    Rig rig;
    Window window (rig);
    window.settle();
    const auto frame = paintOf (*window.editor);

    const auto drawMessage = [] (juce::Graphics& g)
    {
        g.fillAll (juce::Colour (0xfff0ebe5));
        g.setColour (juce::Colours::red);
        g.drawText ("BACKGROUND PNG NOT FOUND", windowBounds, juce::Justification::centred);
    };

    const auto expected = draw (windowBounds, 1.0f, drawMessage);
    const juce::Rectangle message { 0, 190, Window::size, 20 };

    // The strip with the text is compared strictly; the area in which the controls differ from the
    // bare message only has to be large enough.
    EXPECT_THAT (frame.getClippedImage (message), looksLike (expected.getClippedImage (message)));
    // From x 124, the middle of the handle, to x 200, the middle of the knobs. The difference
    // reaches across only if both kinds of control are drawn.
    EXPECT_TRUE (differingArea (frame, expected).contains ({ 124, 165, 76, 108 }));
}

TEST (Painting, RepaintsAtEveryTickOf33Milliseconds)
{
    // Stands in for the editor's image cache to hear about repaints. Only a repaint of the whole
    // editor counts; one of a part, such as a child asks for, goes to the other function. Both
    // return true so that the repaint carries on as usual.
    struct RepaintCounter final : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { return ++count > 0; }
        bool invalidate (const juce::Rectangle<int>&) override { return true; }
        void releaseResources() override {}

        int count = 0;
    };

    Rig rig;
    Window window (rig);
    window.settle();

    auto* repaints = new RepaintCounter();
    // The editor owns the counter from here on and deletes it. Installing it can cause a repaint
    // of its own, so the count is cleared before the ticks.
    window.editor->setCachedComponentImage (repaints);
    repaints->count = 0;
    window.tick (3);

    EXPECT_EQ (repaints->count, 3);
    EXPECT_EQ (window.editor->getTimerInterval(), 33);
    EXPECT_EQ (window.child<GRMeter>().getTimerInterval(), 33);
}
} // namespace test
