#include "support/Window.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr auto windowSize = test::Window::size;

/** A window's pixels at this scale, as the software renderer draws into them. */
class Screen
{
public:
    explicit Screen (int scaleToUse)
        : scale (scaleToUse),
          pixels (test::blankImage (windowSize * scale, windowSize * scale, juce::Image::RGB))
    {
    }

    template <typename Draw>
    void draw (Draw drawInto)
    {
        juce::Graphics g (pixels);
        g.addTransform (juce::AffineTransform::scale (static_cast<float> (scale)));
        drawInto (g);
    }

    void show (test::Window& window)
    {
        draw ([&] (juce::Graphics& g) { window.editor->paintEntireComponent (g, false); });
    }

private:
    int scale;
    juce::Image pixels;
};

/** Three ticks and a repaint with all at work: every dot lit, a pop-up open, and both lights in the open. */
void wholeFrame (benchmark::State& state, int scale)
{
    test::Rig rig;
    rig.processor.gainReductionDb[0] = 48.0f;
    rig.processor.transportRunning = true;
    rig.processor.outputActive = true;

    test::Window window (rig);
    window.move ({ 200.0f, 182.0f });
    window.restPointerAt ({ 60, 60 });
    window.settle();

    Screen screen (scale);
    screen.show (window);

    for (auto _ : state)
    {
        window.tick();
        screen.show (window);
    }
}

void stretchedBackground (benchmark::State& state, int scale)
{
    const auto background = test::embeddedPicture ("VELTRANE_BG_3_png");
    const auto area = juce::Rectangle (windowSize, windowSize).toFloat();
    Screen screen (scale);

    for (auto _ : state)
        screen.draw ([&] (juce::Graphics& g) { g.drawImage (background, area); });
}

/** From createEditor() to the first frame with the glow, and closing again, while the pictures are cached. */
void firstFrame (benchmark::State& state)
{
    test::Rig rig;
    const test::Window keepsPicturesCached (rig);
    Screen screen (1);

    for (auto _ : state)
    {
        test::Window window (rig);
        window.tick();
        screen.show (window);
    }
}
} // namespace

BENCHMARK_CAPTURE (wholeFrame, 1x, 1)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (stretchedBackground, 1x, 1)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (wholeFrame, 2x, 2)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (stretchedBackground, 2x, 2)->Unit (benchmark::kMillisecond);
BENCHMARK (firstFrame)->Unit (benchmark::kMillisecond);
