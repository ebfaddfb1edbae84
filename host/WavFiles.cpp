/*
 * Reads and writes WAV files, and passes one through the plug-in. processWav() reads, processes
 * and writes one block at a time, so memory use doesn't grow with the length of the file. A step
 * that fails throws, and the unfinished temporary file is removed as the writer is destroyed.
 */
#include "WavFiles.h"

#include "Failure.h"

#include <JuceCompat.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>

namespace host
{
namespace
{
std::unique_ptr<juce::AudioFormatReader> openWav (const juce::File& file)
{
    auto stream = file.existsAsFile() ? file.createInputStream() : nullptr;

    if (stream == nullptr)
        throw Failure ("cannot open " + file.getFullPathName());

    // The flag makes createReaderFor() delete the stream if it fails, so the released pointer
    // doesn't leak.
    auto reader = juce::rawToUniquePtr (juce::WavAudioFormat().createReaderFor (stream.release(), true));

    if (reader == nullptr)
        throw Failure ("cannot read " + file.getFullPathName() + " as a WAV file");

    if (reader->numChannels > HostedPlugin::numChannels)
        throw Failure (file.getFullPathName() + " has more than two channels");

    return reader;
}

/** Writes beside the target, which stays as it was until finish() succeeds. */
class WavWriter
{
public:
    WavWriter (const juce::File& target, double sampleRate) : temporary (target)
    {
        auto stream = temporary.getFile().createOutputStream();
        // A folder as the target is refused here, before any audio is processed, and not only at
        // the final replacement.
        require (stream != nullptr && ! target.isDirectory());
        // Taken before the stream moves into the writer, which owns it from then on.
        file = stream.get();
        writer = compat::createWavWriter (std::move (stream), sampleRate);
        require (writer != nullptr);
    }

    void write (const juce::AudioBuffer<float>& audio)
    {
        require (writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()));
    }

    void finish()
    {
        // The order matters. Flushing brings out errors from bytes still in the buffer, and the
        // status must be read while the stream exists. Resetting the writer then closes the file,
        // so that it can be moved over the target.
        file->flush();
        require (file->getStatus().wasOk());
        writer.reset();
        require (temporary.overwriteTargetFileWithTemporary());
    }

private:
    void require (bool succeeded) const
    {
        if (! succeeded)
            throw Failure ("cannot write " + temporary.getTargetFile().getFullPathName());
    }

    // Declared before the writer, so it is destroyed after it: the file is closed by the time it
    // is deleted.
    juce::TemporaryFile temporary;
    std::unique_ptr<juce::AudioFormatWriter> writer;
    juce::FileOutputStream* file = nullptr; ///< The writer owns it, but doesn't tell when its last bytes didn't fit.
};
} // namespace

void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    WavWriter writer (file, sampleRate);
    writer.write (audio);
    writer.finish();
}

void processWav (HostedPlugin& plugin, const juce::File& input, const juce::File& output)
{
    // Opened first, so that a bad input fails before a temporary file is created.
    auto reader = openWav (input);
    WavWriter writer (output, reader->sampleRate);
    juce::AudioBuffer<float> block;
    plugin.prepare (reader->sampleRate);

    // The position has 64 bits because a file may hold more samples than an int can count.
    for (juce::int64 start = 0; start < reader->lengthInSamples; start += HostedPlugin::blockSize)
    {
        // The last block may be shorter: 1000 samples give 512 and 488. No block exceeds
        // blockSize, so process() passes each on in one piece.
        const auto length = std::min<juce::int64> (HostedPlugin::blockSize, reader->lengthInSamples - start);
        block.setSize (HostedPlugin::numChannels, static_cast<int> (length));

        if (! reader->read (&block, 0, block.getNumSamples(), start, true, true))
            throw Failure ("cannot read " + input.getFullPathName());

        plugin.process (block);
        writer.write (block);
    }

    // The output may be the input, and Windows won't replace a file that is open.
    reader.reset();
    writer.finish();
}
} // namespace host
