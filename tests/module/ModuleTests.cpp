/*
 * Tests the built plug-in from outside, at two levels. The factory tests load the binary by hand
 * and check the names and identifiers that a scanner reads. The module tests load the bundle
 * through the host's own class and check parameters, buses, sound, bypass and state. Audio is
 * processed in place, so tests that compare before and after keep a copy or measure first.
 */
#include "support/Signals.h"

#include <host/HostedPlugin.h>
#include <host/Recording.h>

#include <gmock/gmock.h>
#include <pluginterfaces/base/ipluginbase.h>

namespace test
{
namespace
{
/** The module's factory, reached as a host's scanner reaches it. */
class Factory : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (library.open (VELTRANE_MODULE));
        // The entry function has to succeed before the factory is requested.
        ASSERT_TRUE (find<bool (void*)> ("ModuleEntry") (library.getNativeHandle()));
        factory = static_cast<Steinberg::IPluginFactory2*> (find<Steinberg::IPluginFactory*()> ("GetPluginFactory")());
    }

    // Runs even when the set-up failed, in which case the factory is null and there is nothing to
    // release. Otherwise the order matters: release the factory, then call the exit function, and
    // only then may the library member unload the code.
    void TearDown() override
    {
        if (factory != nullptr)
        {
            factory->release();
            find<bool()> ("ModuleExit")();
        }
    }

    template <typename Function>
    Function* find (const char* name)
    {
        return reinterpret_cast<Function*> (library.getFunction (name));
    }

    juce::DynamicLibrary library;
    Steinberg::IPluginFactory2* factory = nullptr;
};

class Module : public testing::Test
{
protected:
    host::HostedPlugin plugin { juce::File (VELTRANE_BUNDLE) };
    // Refers into the plug-in above, so the two must keep this order.
    juce::AudioPluginInstance& instance = plugin.getInstance();
};
} // namespace

TEST_F (Factory, NamesTheMaker)
{
    Steinberg::PFactoryInfo info;
    ASSERT_EQ (factory->getFactoryInfo (&info), Steinberg::kResultOk);

    EXPECT_STREQ (info.vendor, "TAVIRO AUDIO");
    EXPECT_STREQ (info.url, VELTRANE_WEBSITE);
    EXPECT_STREQ (info.email, VELTRANE_EMAIL);
    EXPECT_EQ (info.flags, Steinberg::PFactoryInfo::kUnicode);
}

TEST_F (Factory, ListsTheTwoClassesThatProjectsReferTo)
{
    const std::pair<const char*, const char*> classes[] = {
        { "Audio Module Class", "abcdef01 9182faeb 5476726f 566c746e" },
        { "Component Controller Class", "abcdef01 1234abcd 5476726f 566c746e" }
    };

    ASSERT_EQ (factory->countClasses(), 2);

    // The index runs along with the list, so the order of the classes is fixed as well as their
    // number.
    for (auto index = 0; const auto& [category, identifier] : classes)
    {
        Steinberg::PClassInfo2 info;
        ASSERT_EQ (factory->getClassInfo2 (index++, &info), Steinberg::kResultOk);

        // The identifier is compared as hex bytes in groups of four. A host finds the plug-in of a
        // saved project by these bytes, so a change would leave old projects without it.
        EXPECT_EQ (juce::String::toHexString (info.cid, sizeof (info.cid), 4), identifier);
        EXPECT_STREQ (info.category, category);
        EXPECT_STREQ (info.name, "VELTRANE");
        EXPECT_STREQ (info.vendor, "TAVIRO AUDIO");
        EXPECT_STREQ (info.version, "1.3.0");
        EXPECT_STREQ (info.subCategories, "Fx|Dynamics");
        EXPECT_STREQ (info.sdkVersion, JUCE_MAJOR_VERSION >= 8 ? "VST 3.8.0" : "VST 3.7.2");
        EXPECT_EQ (info.classFlags, 0u);
        EXPECT_EQ (info.cardinality, Steinberg::PClassInfo::kManyInstances);
    }
}

TEST_F (Module, KeepsTheParameterIdsThatAutomationRefersTo)
{
    std::vector<std::pair<juce::String, int>> found;

    for (auto index = 0; index < instance.getParameters().size(); ++index)
    {
        const auto* parameter = instance.getHostedParameter (index);
        // The host reports the ID as decimal text. All four are below 2^31 and so fit in an int.
        // Automation is stored under these numbers, which therefore must survive a renamed or
        // moved parameter.
        found.emplace_back (parameter->getName (32), parameter->getParameterID().getIntValue());
        EXPECT_TRUE (parameter->isAutomatable());
    }

    using testing::Pair;
    EXPECT_THAT (found, testing::ElementsAre (Pair ("Threshold", 0x23E1E46B), Pair ("Attack", 0x2C1EEE48),
                                              Pair ("Release", 0x41012807), Pair ("Bypass", 0x62797073)));
    EXPECT_EQ (instance.getBypassParameter(), &plugin.getParameter ("Bypass"));
}

TEST_F (Module, IsAStereoEffectWithoutMidiLatencyOrTail)
{
    ASSERT_EQ (instance.getBusCount (true), 1);
    ASSERT_EQ (instance.getBusCount (false), 1);
    EXPECT_EQ (instance.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (instance.getBus (false, 0)->getName(), "Output");
    EXPECT_FALSE (instance.acceptsMidi());
    EXPECT_FALSE (instance.producesMidi());
    EXPECT_EQ (instance.getLatencySamples(), 0);
    EXPECT_EQ (instance.getTailLengthSeconds(), 0.0);

    using Set = juce::AudioChannelSet;
    const auto sets = { Set::mono(), Set::stereo(), Set::create5point1() };

    // Tries all nine pairs; only stereo to stereo may be accepted.
    for (const auto& input : sets)
        for (const auto& output : sets)
            EXPECT_EQ (instance.checkBusesLayoutSupported ({ { input }, { output } }),
                       input == Set::stereo() && output == Set::stereo())
                << input.getDescription() << " to " << output.getDescription();
}

TEST_F (Module, PassesTheBurstsAndTakes48DecibelsOffTheHiss)
{
    // The recording has loud bursts and hiss between them. One pass must leave the first alone and
    // take the gate's full range of 48 dB off the second.
    auto audio = host::recording::generate();
    const auto before = host::recording::measure (audio);
    plugin.prepare (host::recording::sampleRate);
    plugin.process (audio);
    const auto after = host::recording::measure (audio);

    EXPECT_NEAR (after.burstsDb, before.burstsDb, 0.01f);
    EXPECT_NEAR (after.hissDb, before.hissDb - 48.0f, 0.05f);
}

TEST_F (Module, InBypassPassesAudioUntouchedAndThenGoesOnWhereItWas)
{
    const auto hiss = noise (-85.0f, 4096);
    // The expected result is one unbroken run over twice the hiss. The bypassed block below is
    // left out of it, because bypass must not advance the gate.
    auto uninterrupted = join ({ hiss, hiss });
    plugin.prepare (oneSecond);
    plugin.process (uninterrupted);

    instance.releaseResources();
    // Preparing again starts the gate afresh, so that the first part begins just as the unbroken
    // run did.
    plugin.prepare (oneSecond);
    auto first = hiss, bypassed = hiss, second = hiss;
    juce::MidiBuffer midi;
    plugin.process (first);
    // Cut to a single block, keeping the audio already in it, because this call goes straight to
    // the instance and is not divided into blocks.
    bypassed.setSize (2, host::HostedPlugin::blockSize, true);
    instance.processBlockBypassed (bypassed, midi);
    plugin.process (second);

    EXPECT_EQ (firstDifference (bypassed, hiss), -1);
    EXPECT_EQ (firstDifference (join ({ first, second }), uninterrupted), -1);
}

TEST_F (Module, StateSavedInOneInstanceMakesAnotherGateTheSame)
{
    // The settings differ from the defaults, so a state that is not restored cannot pass
    // unnoticed.
    plugin.setParameter ("threshold", "-33.3");
    plugin.setParameter ("attack", "4.5");
    plugin.setParameter ("release", "77.7");

    host::HostedPlugin reopened { juce::File (VELTRANE_BUNDLE) };
    reopened.restoreState (plugin.saveState());

    EXPECT_EQ (reopened.getParameter ("threshold").getCurrentValueAsText(), "-33.3 dB");
    EXPECT_EQ (reopened.getParameter ("attack").getCurrentValueAsText(), "4.5 ms");
    EXPECT_EQ (reopened.getParameter ("release").getCurrentValueAsText(), "77.7 ms");

    // Prepares before processing, so that both instances start from the same state. Noise below
    // the threshold and then a loud tone close and open the gate, which brings all three settings
    // into the sound.
    const auto render = [] (host::HostedPlugin& instanceToUse)
    {
        auto audio = join ({ noise (-50.0f, 9000), tone (-12.0f, 9000) });
        instanceToUse.prepare (oneSecond);
        instanceToUse.process (audio);
        return audio;
    };

    // -1 means that no sample differs.
    EXPECT_EQ (firstDifference (render (reopened), render (plugin)), -1);
}
} // namespace test
