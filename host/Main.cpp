/*
 * A command line that loads one plug-in and then writes a demo, processes a WAV file or shows the
 * plug-in's window. run() sorts the arguments into words and options, loads the plug-in, applies
 * the options, carries out the command and saves the state last. A Failure thrown on the way ends
 * in main(), which prints it and returns 1.
 */
#include "Failure.h"
#include "HostedPlugin.h"
#include "PluginWindow.h"
#include "Recording.h"
#include "WavFiles.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace host
{
namespace
{
constexpr auto usage = "usage: veltrane-host BUNDLE (demo FOLDER | run IN.wav OUT.wav | show) "
                       "[--threshold DB] [--attack MS] [--release MS] [--load-state FILE] [--save-state FILE]";

juce::File toFile (const juce::String& path)
{
    // An absolute path comes back unchanged; a relative one starts from the working directory.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

void loadState (HostedPlugin& plugin, const juce::File& file)
{
    juce::MemoryBlock state;

    if (! file.loadFileAsData (state))
        throw Failure ("cannot read " + file.getFullPathName());

    plugin.restoreState (state);
}

void saveState (HostedPlugin& plugin, const juce::File& file)
{
    const auto state = plugin.saveState();

    // Given no data, replaceWithData() deletes the file and still reports success, so the last
    // check catches an empty state.
    if (file.isDirectory() || ! file.replaceWithData (state.getData(), state.getSize()) || ! file.existsAsFile())
        throw Failure ("cannot write " + file.getFullPathName());
}

void runDemo (HostedPlugin& plugin, const juce::File& folder)
{
    // A folder that already exists counts as success.
    if (folder.createDirectory().failed())
        throw Failure ("cannot create " + folder.getFullPathName());

    auto audio = recording::generate();

    // Holds the audio by reference, so the second call measures and writes what the plug-in has
    // made of it.
    const auto report = [&] (const char* stage)
    {
        const auto file = folder.getChildFile (stage).withFileExtension ("wav");
        const auto levels = recording::measure (audio);
        writeWav (file, audio, recording::sampleRate);
        std::printf ("%-6s  bursts %6.1f dBFS  hiss %6.1f dBFS  %s\n", stage, levels.burstsDb, levels.hissDb,
                     file.getRelativePathFrom (juce::File::getCurrentWorkingDirectory()).toRawUTF8());
    };

    // Must come first, because process() overwrites the audio in place.
    report ("before");
    plugin.prepare (recording::sampleRate);
    plugin.process (audio);
    report ("after");
}

void run (const juce::StringArray& arguments)
{
    juce::StringArray words;
    std::vector<std::pair<juce::String, juce::String>> options;

    for (auto i = 0; i < arguments.size(); ++i)
    {
        // An option takes the next argument whatever it looks like, so "--threshold -40" gives the
        // pair "threshold" and "-40".
        if (const auto& argument = arguments[i]; ! argument.startsWith ("--"))
            words.add (argument);
        else if (++i < arguments.size())
            options.emplace_back (argument.substring (2), arguments[i]);
        else
            throw Failure (argument + " needs a value");
    }

    // The bundle and the command are the least that is needed, and are checked before anything is
    // loaded.
    if (words.size() < 2)
        throw Failure (usage);

    HostedPlugin plugin (toFile (words[0]));
    juce::File stateToSave;

    // Options take effect in the order given: a threshold after --load-state changes the loaded
    // state, while one before it can be overwritten. Any other name is looked up as a parameter,
    // and throws if there is none.
    for (const auto& [name, value] : options)
    {
        if (name == "load-state")
            loadState (plugin, toFile (value));
        else if (name == "save-state")
            stateToSave = toFile (value);
        else
            plugin.setParameter (name, value);
    }

    // The number of words must match the command exactly, so a surplus word leads to the usage
    // text as well.
    if (words[1] == "demo" && words.size() == 3)
        runDemo (plugin, toFile (words[2]));
    else if (words[1] == "run" && words.size() == 4)
        processWav (plugin, toFile (words[2]), toFile (words[3]));
    else if (words[1] == "show" && words.size() == 2)
        showWindow (plugin);
    else
        throw Failure (usage);

    // Saved after the command, so that "show" keeps what the user changed in the window. A default
    // File means that no saving was asked for.
    if (stateToSave != juce::File())
        saveState (plugin, stateToSave);
}
} // namespace
} // namespace host

int main (int argc, char** argv)
{
    // Declared first, so that JUCE is still running when the plug-in is destroyed.
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray arguments;

    // Starts at 1 to skip the program's name.
    for (auto i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    try
    {
        host::run (arguments);
        return 0;
    }
    catch (const host::Failure& failure)
    {
        std::fprintf (stderr, "error: %s\n", failure.what());
        return 1;
    }
}
