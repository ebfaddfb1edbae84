/*
 * Checks the description of the plug-in for AAX: the identity that saved projects look for, and
 * the single stereo component with its abilities. Each test builds a description of its own and
 * only reads it, so no audio runs here.
 */
#include "support/AaxDescription.h"

#include <gmock/gmock.h>

namespace test
{
using testing::ElementsAre;

TEST (Aax, KeepsTheIdentityThatProjectsReferTo)
{
    const AaxDescription effect;

    EXPECT_EQ (effect.identifier, "com.TAVIROAUDIO.VELTRANE");
    EXPECT_EQ (effect.manufacturer, "TAVIRO AUDIO");
    EXPECT_EQ (effect.manufacturerId, "Tvro");
    EXPECT_EQ (effect.productId, "Vltn");
    // Version 1.3.0 with one byte for each of the last two parts: 1 * 0x10000 + 3 * 0x100 + 0.
    EXPECT_EQ (effect.packageVersion, 0x10300);
    EXPECT_EQ (effect.category, 2);
    EXPECT_EQ (effect.packageNames, juce::StringArray ("VELTRANE", "VELTRANE"));
    EXPECT_EQ (effect.effectNames, juce::StringArray ("VELTRANE"));
    // These IDs are text, and their order counts too. Bypass is not among them; the next test
    // covers it through the flags.
    EXPECT_EQ (effect.parameterIds, juce::StringArray ("threshold", "attack", "release"));
}

TEST (Aax, DescribesOneStereoComponentWithItsOwnWindow)
{
    const AaxDescription effect;
    const auto stereo = juce::AudioChannelSet::stereo();

    EXPECT_THAT (effect.components, ElementsAre (testing::FieldsAre (stereo, stereo, "jccc", "jycc")));
    EXPECT_TRUE (effect.canBypass);
    EXPECT_TRUE (effect.supportsMultiMono);
    EXPECT_TRUE (effect.supportsAudioSuite);
    EXPECT_TRUE (effect.hasOwnEditor);
    EXPECT_FALSE (effect.hasOwnBypass);
    EXPECT_FALSE (effect.hasMidiNodes);
    EXPECT_FALSE (effect.hasExtraBuses);
}
} // namespace test
