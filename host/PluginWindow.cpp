/*
 * Opens the plug-in's editor in a window, while a generated take plays through the plug-in and its
 * parameters are printed. showWindow() blocks in the message loop until the close button ends it.
 * The window, the player and the log are then destroyed in that order, so the editor goes first,
 * the audio stops next, and the log can still print the last changes. Audio runs on the timer's
 * thread, the rest on the message thread.
 */
#include "PluginWindow.h"

#include "Failure.h"
#include "Recording.h"

#include <iostream>

#if JUCE_LINUX
    #include <X11/Xlib.h>
#endif

namespace host
{
namespace
{
/** Stands in for a sound card: it feeds the plug-in from a thread of its own, in real time. */
class Player final : private juce::HighResolutionTimer
{
public:
    explicit Player (HostedPlugin& pluginToFeed) : plugin (pluginToFeed)
    {
        // Must come before the timer starts, since the first callback can arrive at once on
        // another thread.
        plugin.prepare (recording::sampleRate);
        startTimer (intervalMs);
    }

    // Waits for a running callback to end, before the members that it uses are destroyed.
    ~Player() override { stopTimer(); }

private:
    void hiResTimerCallback() override
    {
        // The take has 432000 frames, exactly 900 blocks of 480, so the loop leaves none out.
        if (position + blockLength > take.getNumSamples())
            position = 0;

        // The plug-in works in place, so it gets a copy and the take stays unprocessed for the
        // next round.
        for (auto channel = 0; channel < block.getNumChannels(); ++channel)
            block.copyFrom (channel, 0, take, channel, position, blockLength);

        position += blockLength;
        plugin.process (block);
    }

    static constexpr int intervalMs = 10;
    // 48000 / 1000 * 10 gives 480 frames, as much audio as passes in one interval. The division
    // comes first, so the length is exact only for rates that are multiples of 1000.
    static constexpr int blockLength = static_cast<int> (recording::sampleRate) / 1000 * intervalMs;

    HostedPlugin& plugin;
    const juce::AudioBuffer<float> take = recording::generate();
    juce::AudioBuffer<float> block { HostedPlugin::numChannels, blockLength };
    int position = 0;
};

// Polls the parameters and prints those whose text has changed. A change too small to show in the
// text, or one undone between two polls, goes unprinted.
class ParameterLog final : private juce::Timer
{
public:
    explicit ParameterLog (const juce::AudioProcessor& processor) : parameters (processor.getParameters())
    {
        printChanges();
        startTimerHz (30);
    }

    ~ParameterLog() override { printChanges(); }

private:
    void timerCallback() override { printChanges(); }

    void printChanges()
    {
        for (auto index = 0; const auto* parameter : parameters)
        {
            const auto line =
                parameter->getName (HostedPlugin::maxTextLength) + ": " + parameter->getCurrentValueAsText();

            // An index past the end reads as an empty string, so the first pass prints each
            // parameter.
            if (line != printed[index])
                std::cout << line << std::endl;

            // Appends on the first pass and replaces afterwards, which works because the indices
            // come in order.
            printed.set (index++, line);
        }
    }

    // The processor's own list, not a copy, so the processor must outlive the log.
    const juce::Array<juce::AudioProcessorParameter*>& parameters;
    juce::StringArray printed;
};

class EditorWindow final : public juce::DocumentWindow
{
public:
    explicit EditorWindow (juce::AudioProcessor& processor)
        : DocumentWindow (processor.getName(), juce::Colours::black, closeButton)
    {
        auto* editor = processor.createEditorIfNeeded();

        if (editor == nullptr)
            throw Failure ("the plug-in has no window");

        setDropShadowEnabled (false);
        // The window now owns the editor and takes its size from it, so the centring below can use
        // the window's own width and height.
        setContentOwned (editor, true);
        centreWithSize (getWidth(), getHeight());
        setVisible (true);

        // Read only now, because the position is settled once the window has been centred and
        // shown.
        const auto pixels = juce::Desktop::getInstance().getDisplays().logicalToPhysical (editor->getScreenBounds());
        std::cout << "Editor at " << pixels.toString() << std::endl;
    }

    // Only ends the loop; the window itself is destroyed when showWindow() returns.
    void closeButtonPressed() override { juce::MessageManager::getInstance()->stopDispatchLoop(); }
};
} // namespace

void showWindow (HostedPlugin& plugin)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        throw Failure ("there is no display to show the window on");

#if JUCE_LINUX
    // Without a window manager JUCE raises a harmless BadAtom, and Xlib's own handler would end the process for it.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
#endif

    const ParameterLog log (plugin.getInstance());
    const Player player (plugin);
    const EditorWindow window (plugin.getInstance());
    juce::MessageManager::getInstance()->runDispatchLoop();
}
} // namespace host
