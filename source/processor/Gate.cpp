#include "Parameters.h"
#include "VELTRANEAudioProcessor.h"

#include <JuceCompat.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{
constexpr auto hysteresisDb = 2.0f;
constexpr auto kneeWidthDb = 5.0f;
constexpr auto closedGainDb = -48.0f;
constexpr auto silenceDb = -100.0f;
constexpr auto fullScaleDb = 0.0f;
constexpr auto holdMs = 100.0;
constexpr auto activeOutputRms = 0.001f;

/** The coefficient of a one-pole filter with this time constant. */
float smoothingCoeff (float timeMs, double sampleRate)
{
    return std::exp (-1.0f / (static_cast<float> (sampleRate) * timeMs / 1000.0f));
}

/** The mean square of one frame. What isn't finite counts as silence, as it would poison the window's sum. */
float measurePower (float left, float right)
{
    const auto power = (left * left + right * right) / 2.0f;
    return std::isfinite (power) ? power : 0.0f;
}

/** The levels at which the gate acts. */
struct Levels
{
    static double toPower (float levelDb) { return std::pow (10.0, levelDb / 10.0); }

    /** Far more than a level's rounding error, so that the detector's short cuts never decide a close call. */
    static constexpr auto marginDb = 0.01f;

    float openDb;
    float closeDb = openDb - hysteresisDb;
    float kneeDb = closeDb - kneeWidthDb;
    double powerBelowKnee = toPower (kneeDb - marginDb);
    double powerAboveThreshold = toPower (openDb + marginDb);
};

/** The RMS over a sliding window, at a constant cost per sample. */
template <size_t length>
struct Detector
{
    void push (float power)
    {
        auto& oldest = window[static_cast<size_t> (index)];
        sum = sum - oldest + power;
        oldest = power;

        if (++index == static_cast<int> (length))
        {
            // Rounding error left by a loud passage would otherwise outweigh a quiet one.
            sum = std::accumulate (window.begin(), window.end(), 0.0);
            index = 0;
        }
    }

    /** In dB, and exact wherever it matters. Below the knee and above the threshold one level is as good as another,
        and audio spends most of its time there, so those are spared the logarithm.
    */
    float measureLevel (const Levels& levels) const
    {
        const auto power = sum / length;

        if (power < levels.powerBelowKnee)
            return silenceDb;

        if (power > levels.powerAboveThreshold)
            return fullScaleDb;

        return 20.0f * std::log10 (std::sqrt (static_cast<float> (power)) + 1.0e-10f);
    }

    std::array<float, length>& window;
    int index;
    double sum;
};

/** Open or closed. Only opening starts the hold: a gate that is open already doesn't renew it. */
struct Latch
{
    void update (float levelDb, const Levels& levels, int holdLength)
    {
        if (hold > 0)
        {
            --hold;
        }
        else if (open)
        {
            open = levelDb >= levels.closeDb;
        }
        else if (levelDb > levels.openDb)
        {
            open = true;
            hold = holdLength;
        }
    }

    bool open;
    int hold;
};

/** The gain in dB that a closed gate aims at: full attenuation up to the knee, easing to none at the closing level. */
float closedTarget (float levelDb, const Levels& levels)
{
    if (levelDb < levels.kneeDb)
        return closedGainDb;

    return std::min ((1.0f - (levelDb - levels.kneeDb) / kneeWidthDb) * closedGainDb, 0.0f);
}

/** A one-pole filter on the gain in dB, with the linear gain kept beside it. */
struct Smoother
{
    static float toGain (float decibels) { return std::pow (10.0f, decibels * 0.05f); }

    void moveTowards (float targetDb)
    {
        const auto coeff = targetDb > gainDb ? attackCoeff : releaseCoeff;
        const auto nextDb = (1.0f - coeff) * targetDb + coeff * gainDb;

        // The power function is the dearest step, so it is only taken when the gain has moved.
        if (! compat::exactlyEqual (nextDb, gainDb))
        {
            gainDb = nextDb;
            gain = toGain (gainDb);
        }
    }

    float attackCoeff;
    float releaseCoeff;
    float gainDb;
    float gain = toGain (gainDb);
};
} // namespace

void VELTRANEAudioProcessor::prepareToPlay (double sampleRate, int)
{
    currentSampleRate = sampleRate;
    levelWindow.fill (0.0f);
    windowIndex = 0;
    windowSum = 0.0;
    smoothedGainDb = 0.0f;
    gateOpen = true;
    holdCounter = 0;

    for (auto& reduction : gainReductionDb)
        reduction.store (0.0f, std::memory_order_relaxed);
}

void VELTRANEAudioProcessor::releaseResources()
{
    reset();
}

void VELTRANEAudioProcessor::reset()
{
    // With no more blocks to tell of a stop, the meter would stay lit. The gate itself goes on where it was.
    transportRunning.store (false, std::memory_order_relaxed);
}

void VELTRANEAudioProcessor::publishTransport()
{
    const auto* hostPlayHead = getPlayHead();
    const auto position = hostPlayHead != nullptr ? hostPlayHead->getPosition() : juce::nullopt;
    const auto running = position.hasValue() && (position->getIsPlaying() || position->getIsRecording());
    transportRunning.store (running, std::memory_order_relaxed);
}

void VELTRANEAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    publishTransport();
    AudioProcessor::processBlockBypassed (buffer, midi);
}

void VELTRANEAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;
    publishTransport();

    // Stereo is the only layout that a host can choose.
    if (buffer.getNumChannels() < 2)
        return;

    const auto valueOf = [this] (const params::Info& info)
    { return parameters.getRawParameterValue (info.id)->load(); };

    const auto thresholdDb = valueOf (params::threshold);
    attackCoeff = smoothingCoeff (valueOf (params::attack), currentSampleRate);
    releaseCoeff = smoothingCoeff (valueOf (params::release), currentSampleRate);

    const auto outputRms =
        gate (buffer.getWritePointer (0), buffer.getWritePointer (1), buffer.getNumSamples(), thresholdDb);

    gainReductionDb[0].store (-smoothedGainDb, std::memory_order_relaxed);
    gainReductionDb[1].store (-smoothedGainDb, std::memory_order_relaxed);
    outputActive.store (outputRms > activeOutputRms, std::memory_order_relaxed);
}

float VELTRANEAudioProcessor::gate (float* left, float* right, int numSamples, float thresholdDb)
{
    const Levels levels { thresholdDb };
    const auto holdLength = static_cast<int> (currentSampleRate * holdMs / 1000.0);

    // Members would go through memory at every sample, so the loop keeps the state in locals.
    Detector<windowLength> detector { levelWindow, windowIndex, windowSum };
    Latch latch { gateOpen, holdCounter };
    Smoother smoother { attackCoeff, releaseCoeff, smoothedGainDb };
    auto outputEnergy = 0.0f;

    for (auto i = 0; i < numSamples; ++i)
    {
        detector.push (measurePower (left[i], right[i]));
        const auto levelDb = detector.measureLevel (levels);
        latch.update (levelDb, levels, holdLength);
        smoother.moveTowards (latch.open ? 0.0f : closedTarget (levelDb, levels));

        left[i] *= smoother.gain;
        right[i] *= smoother.gain;
        outputEnergy += left[i] * left[i];
    }

    windowIndex = detector.index;
    windowSum = detector.sum;
    gateOpen = latch.open;
    holdCounter = latch.hold;
    smoothedGainDb = smoother.gainDb;

    return numSamples > 0 ? std::sqrt (outputEnergy / static_cast<float> (numSamples)) : 0.0f;
}
