/*
 * Computes a stereo noise gate sample by sample as a yardstick for tests. Each sample pair goes
 * through three stages: its power enters a sliding RMS window, the level opens or closes the gate,
 * and a smoothed gain in decibels scales both channels. Window, gate and gain persist between
 * calls, so a signal may be fed in blocks, in order, and a fresh run needs a new object.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace test
{
/** The gate with no short cuts: every step, for every sample. It shares no code with the processor. */
class ReferenceGate
{
public:
    explicit ReferenceGate (double rate) : sampleRate (rate) {}

    void process (juce::AudioBuffer<float>& audio, float thresholdDb, float attackMs, float releaseMs)
    {
        const juce::ScopedNoDenormals noDenormals;
        // After the attack time 1/e, or 37 %, of the distance to the target is left. At 48000 Hz,
        // 1 ms is 48 samples and the factor is exp(-1/48), about 0.979.
        const auto attackCoeff = std::exp (-1.0f / (static_cast<float> (sampleRate) * attackMs / 1000.0f));
        const auto releaseCoeff = std::exp (-1.0f / (static_cast<float> (sampleRate) * releaseMs / 1000.0f));
        const auto closeDb = thresholdDb - 2.0f;
        const auto kneeDb = closeDb - 5.0f;
        auto* left = audio.getWritePointer (0);
        auto* right = audio.getWritePointer (1);

        for (auto i = 0; i < audio.getNumSamples(); ++i)
        {
            // The level is taken before the samples are overwritten below, so the gate listens to
            // its input.
            const auto levelDb = measureLevel ((left[i] * left[i] + right[i] * right[i]) / 2.0f);
            updateGate (levelDb, thresholdDb, closeDb);

            auto targetDb = 0.0f;

            // With a threshold of -40 the gate closes below -42 and the knee ends at -47. A level
            // of -44.5 is halfway and gives -24 dB. At -41 the formula would give +9.6, which
            // std::min holds at 0.
            if (! open)
                targetDb = levelDb < kneeDb ? -48.0f : std::min (0.0f, (1.0f - (levelDb - kneeDb) / 5.0f) * -48.0f);

            const auto coeff = targetDb > gainDb ? attackCoeff : releaseCoeff;
            gainDb = (1.0f - coeff) * targetDb + coeff * gainDb;

            const auto gain = std::pow (10.0f, gainDb * 0.05f);
            left[i] *= gain;
            right[i] *= gain;
        }
    }

private:
    float measureLevel (float power)
    {
        // The old entry must leave the sum before its slot is overwritten.
        sum -= window[index];
        // A single NaN or infinity would stay in the running sum even after leaving the window, so
        // it is entered as silence.
        window[index] = std::isfinite (power) ? power : 0.0f;
        sum += window[index];
        index = (index + 1) % window.size();

        // Summing afresh once every 512 samples removes the rounding error that adding and
        // subtracting builds up.
        if (index == 0)
            sum = std::accumulate (window.begin(), window.end(), 0.0);

        // The small offset keeps the logarithm away from 0. Silence then gives about -200 dB,
        // which is raised to the floor of -100.
        const auto rms = std::sqrt (static_cast<float> (sum / 512.0)) + 1.0e-10f;
        return rms > 0.0f ? std::max (20.0f * std::log10 (rms), -100.0f) : -100.0f;
    }

    void updateGate (float levelDb, float thresholdDb, float closeDb)
    {
        // While the hold runs, the level is ignored. At 48000 Hz it lasts 4800 samples and starts
        // only when a closed gate opens, so the gate, which begins open with no hold, can close at
        // the very first sample.
        if (hold > 0)
        {
            --hold;
            open = true;
        }
        else if (open && levelDb < closeDb)
        {
            open = false;
        }
        else if (! open && levelDb > thresholdDb)
        {
            hold = static_cast<int> (sampleRate * 100.0 / 1000.0);
            open = true;
        }
    }

    double sampleRate;
    std::array<float, 512> window {};
    size_t index = 0;
    double sum = 0.0;
    bool open = true;
    int hold = 0;
    float gainDb = 0.0f;
};
} // namespace test
