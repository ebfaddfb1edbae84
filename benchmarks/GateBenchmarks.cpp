/*
 * Compares the cost per stereo frame of a plug-in's processBlock with that of a reference gate, on
 * a tone, a noise and a mixture of the two, with a plain gain multiplication beside them. Each
 * benchmark passes its work as a lambda to one shared loop, which feeds it blocks copied from a
 * prepared input.
 */
#include "support/ReferenceGate.h"
#include "support/Rig.h"

#include <benchmark/benchmark.h>

namespace
{
using test::Audio;
using test::oneSecond;

constexpr test::Rig::Values settings { -40.0f, 26.0f, 200.0f };
constexpr auto blockSize = 512;

/** Loops the input through processBlock at 48 kHz. The time reported is that of one stereo frame, its copy included. */
template <typename ProcessBlock>
void timeFrames (benchmark::State& state, const Audio& input, ProcessBlock processBlock)
{
    Audio block (2, blockSize);
    auto position = 0;

    // Each pass counts as 512 iterations, which turns the time of a block into the time of a
    // frame.
    while (state.KeepRunningBatch (blockSize))
    {
        // Only whole blocks are played: of 48000 samples, 93 blocks cover 47616, and the last 384
        // are skipped.
        if (position + blockSize > input.getNumSamples())
            position = 0;

        // The work is done in place, so without a new copy each pass would process its own earlier
        // output.
        for (const auto channel : { 0, 1 })
            block.copyFrom (channel, 0, input, channel, position, blockSize);

        position += blockSize;
        processBlock (block);
        // Makes the compiler treat the block's memory as read, so that it can't drop the work as
        // unused.
        benchmark::ClobberMemory();
    }
}

void processor (benchmark::State& state, const Audio& input)
{
    test::Rig rig (settings);
    juce::MidiBuffer midi;
    timeFrames (state, input, [&] (Audio& block) { rig.processor.processBlock (block, midi); });
}

void reference (benchmark::State& state, const Audio& input)
{
    test::ReferenceGate gate (oneSecond);
    timeFrames (state, input, [&] (Audio& block) { gate.process (block, settings[0], settings[1], settings[2]); });
}

void bareMultiply (benchmark::State& state)
{
    timeFrames (state, test::tone (-12.0f, oneSecond), [] (Audio& block) { block.applyGain (0.5f); });
}

// The functions registered below capture nothing, so their inputs need static storage.
const auto tone = test::tone (-12.0f, oneSecond);
const auto noise = test::noise (-70.0f, oneSecond);
const auto bursts = test::join ({ test::tone (-12.0f, oneSecond * 3 / 10), test::noise (-70.0f, oneSecond * 7 / 10) });
} // namespace

BENCHMARK_CAPTURE (processor, tone, tone);
BENCHMARK_CAPTURE (reference, tone, tone);
BENCHMARK_CAPTURE (processor, noise, noise);
BENCHMARK_CAPTURE (reference, noise, noise);
BENCHMARK_CAPTURE (processor, bursts, bursts);
BENCHMARK_CAPTURE (reference, bursts, bursts);
BENCHMARK (bareMultiply);
