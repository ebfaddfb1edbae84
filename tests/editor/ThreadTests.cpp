/*
 * Runs audio with automation on one thread while the main thread opens windows, changes
 * parameters, drags a knob and restores state. The only check on values is that the gain stays
 * plausible, since the settings change at random moments. The threads share the rig and a round
 * counter, and the test ends once both have done 30 rounds.
 */
#include "support/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace test
{
/** Chiefly for ThreadSanitizer, which fails it at any race. */
TEST (Threads, AudioStaysSoundWhileTheHostAutomatesSavesRestoresAndOpensTheWindow)
{
    Rig rig ({ -40.0f, 1.0f, 5.0f });
    const Transport transport (rig.processor);
    const auto input = join ({ tone (-12.0f, 1024), noise (-70.0f, 7168) });
    std::atomic<int> numRounds { 0 };

    // Declared after all that it uses, so that its destructor stops and joins the thread before
    // any of that goes away. The relaxed counter orders nothing between the threads, and so cannot
    // hide a race.
    const std::jthread audioThread (
        [&] (const std::stop_token& stop)
        {
            for (; ! stop.stop_requested(); numRounds.fetch_add (1, std::memory_order_relaxed))
            {
                // VST3 hosts deliver automation on this thread.
                rig.set ("release", static_cast<float> (5 + numRounds.load (std::memory_order_relaxed) % 100));
                // Measured over the loud tone at the start. A result that is not a number fails
                // both comparisons.
                const auto gain = rig.process (input, 64).getRMSLevel (0, 0, 1024) / input.getRMSLevel (0, 0, 1024);
                EXPECT_TRUE (gain > 0.0f && gain <= 1.0f) << gain;
            }
        });

    juce::Random random (1);

    for (auto round = 0; round < 30 || numRounds.load (std::memory_order_relaxed) < 30; ++round)
    {
        const auto blob = rig.save();
        Window window (rig);

        for (auto* parameter : rig.processor.getParameters())
            parameter->setValueNotifyingHost (random.nextFloat());

        window.tick();
        window.stroke ({ { 200, 262 }, { 200, 250 } });
        rig.restore (blob);
        window.tick();
        paintOf (*window.editor);
    }
}
} // namespace test
