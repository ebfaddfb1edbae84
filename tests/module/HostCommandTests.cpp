/*
 * Starts the command line host as a child process on small WAV files and judges it by its exit
 * code, its printed text and the output file. The fixture gives each test a new folder with a
 * random name and deletes it afterwards, so tests can run side by side. Input is written byte by
 * byte here, independently of the audio code under test.
 */
#include "support/Signals.h"

#include <gmock/gmock.h>
#include <juce_audio_formats/juce_audio_formats.h>

namespace test
{
namespace
{
/** Runs the host's program on files in a folder of its own. */
class HostCommand : public testing::Test
{
protected:
    HostCommand() { folder.createDirectory(); }
    ~HostCommand() override { folder.deleteRecursively(); }

    /** One second of 16-bit WAV at 32 kHz, every sample at -42.1 dBFS. */
    void writeInput (const juce::String& name, int numChannels) const
    {
        const auto dataSize = sampleRate * numChannels * 2;
        juce::FileOutputStream out (folder.getChildFile (name));
        out << "RIFF";
        out.writeInt (36 + dataSize);
        out << "WAVEfmt ";

        // Two 16-bit fields share one word, the first in the low half: 1 for PCM and the channel
        // count, then the bytes per frame and 16 bits per sample. The bytes per second equal the
        // data size because the file lasts one second, which is 64000 for mono.
        for (const auto word : { 16, 1 | numChannels << 16, sampleRate, dataSize, numChannels * 2 | 16 << 16 })
            out.writeInt (word);

        out << "data";
        out.writeInt (dataSize);
        // Two bytes of 1 make the sample 0x0101 = 257, and 257 / 32768 is -42.1 dB.
        out.writeRepeatedByte (1, static_cast<size_t> (dataSize));
    }

    /** The exit code, and all that was printed. */
    std::pair<juce::uint32, juce::String> run (const juce::String& input, const juce::String& options) const
    {
        // Each path is an argument of its own, so spaces in it do no harm. The options are split
        // at white space, and an empty string adds none.
        juce::StringArray command { VELTRANE_HOST, VELTRANE_BUNDLE, "run",
                                    folder.getChildFile (input).getFullPathName(), output.getFullPathName() };
        command.addTokens (options, false);

        juce::ChildProcess process;
        EXPECT_TRUE (process.start (command));
        // Read to the end before waiting: a child that fills the pipe would otherwise block, and
        // the wait has no time limit. The exit code is only meaningful once the process has
        // finished.
        const auto printed = process.readAllProcessOutput();
        process.waitForProcessToFinish (-1);
        return { process.getExitCode(), printed };
    }

    static constexpr auto sampleRate = 32000;
    // Must stay above the output file, which is initialised from it.
    const juce::File folder =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (juce::Uuid().toString());
    const juce::File output = folder.getChildFile ("out.wav");
};
} // namespace

TEST_F (HostCommand, GatesAMonoFileIntoBothChannelsWithTheGivenSettings)
{
    writeInput ("mono.wav", 1);
    ASSERT_THAT (run ("mono.wav", "--threshold -20 --attack 0.1 --release 5"), testing::Pair (0u, ""));

    // The reader takes over the stream and deletes it, hence the release.
    const auto reader =
        juce::rawToUniquePtr (juce::WavAudioFormat().createReaderFor (output.createInputStream().release(), true));
    ASSERT_EQ (reader->lengthInSamples, sampleRate);
    ASSERT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->sampleRate, sampleRate);

    // Looks at one frame 100 ms in. That is 20 times the release of 5 ms, so the gain has reached
    // its full -48 dB.
    Audio frame (2, 1);
    reader->read (&frame, 0, 1, sampleRate / 10, true, true);

    for (const auto channel : { 0, 1 })
        EXPECT_NEAR (toDecibels (frame.getSample (channel, 0)), -42.1f - 48.0f, 0.05f);
}

TEST_F (HostCommand, RefusesBadInputInOneLineAndLeavesTheOutputAlone)
{
    writeInput ("stereo.wav", 2);
    writeInput ("surround.wav", 3);
    folder.getChildFile ("text.wav").replaceWithText ("not audio");
    // An existing file shows whether a refused run touches the output, even if only to empty it.
    output.replaceWithText ("an earlier take");

    // The numbers lie just outside the limits, and "nan" is there because number parsers often
    // accept it.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        { "missing.wav", "", "cannot open" },
        { "text.wav", "", "cannot read" },
        { "surround.wav", "", "more than two channels" },
        { "stereo.wav", "--attack fast", "not a number" },
        { "stereo.wav", "--attack 5x", "not a number" },
        { "stereo.wav", "--attack nan", "not a number" },
        { "stereo.wav", "--threshold -81", "between -80.0 dB and -10.0 dB" },
        { "stereo.wav", "--release 500.1", "between 5.0 ms and 500.0 ms" },
        { "stereo.wav", "--release", "needs a value" },
        { "stereo.wav", "--ratio 4", "no parameter" }
    };

    for (const auto& [input, options, complaint] : cases)
    {
        const auto [exitCode, printed] = run (input, options);

        EXPECT_EQ (exitCode, 1u) << printed;
        // The whole text must match and no part of the pattern but its end allows a line break, so
        // a second line fails. The complaint is itself read as a pattern, so special characters in
        // a new one need escaping.
        EXPECT_THAT (printed.toStdString(),
                     testing::MatchesRegex (std::string ("error: [^\n]*") + complaint + "[^\n]*\n"));
        EXPECT_EQ (output.loadFileAsString(), "an earlier take");
    }
}
} // namespace test
