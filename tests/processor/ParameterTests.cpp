/*
 * Drives the processor's parameters as a host does, turning positions into text, typed text into
 * positions and a NaN into a stored value. Each test works on Rigs of its own, so no setting
 * carries over to another.
 */
#include "support/Matchers.h"

#include <limits>

namespace test
{
TEST (Parameters, ShowTheirRangesAndDefaultsInFullWhateverLengthIsAsked)
{
    const Rig rig;
    std::vector<std::string> rows;

    for (const auto* parameter : rig.processor.getParameters())
    {
        juce::StringArray row (parameter->getName (32));

        // Positions are normalised, so the last column shows the text for the default. The texts
        // run to 8 characters although 4 are asked for.
        for (const auto position : { 0.0f, 0.5f, 1.0f, parameter->getDefaultValue() })
            row.add (parameter->getText (position, 4));

        rows.push_back (row.joinIntoString ("|").toStdString());
    }

    EXPECT_THAT (rows, testing::ElementsAre ("Threshold|-80.0 dB|-45.0 dB|-10.0 dB|-68.0 dB",
                                             "Attack|0.1 ms|25.1 ms|50.0 ms|26.0 ms",
                                             "Release|5.0 ms|252.5 ms|500.0 ms|200.0 ms"));
}

TEST (Parameters, ReadTypedTextByItsLeadingNumberOrAsZero)
{
    // Text without a leading number reads as 0, which is then limited to the range: -10 for
    // threshold, 0.1 for attack, 5 for release. The words nan and inf count as no number, while
    // 1e999 ends at the top of the range.
    const std::tuple<const char*, const char*, float> cases[] = {
        { "threshold", "-40 dB", -40.0f }, { "threshold", "-100", -80.0f }, { "threshold", "loud", -10.0f },
        { "attack", " 12.34", 12.3f },     { "release", "1000", 500.0f },   { "release", "1e999", 500.0f },
        { "threshold", "nan", -10.0f },    { "threshold", "-inf", -10.0f }, { "attack", " -NaN", 0.1f },
        { "release", "+Infinity", 5.0f }
    };

    for (const auto& [id, text, expected] : cases)
    {
        const Rig rig;
        rig.parameter (id).setValueNotifyingHost (rig.parameter (id).getValueForText (text));
        EXPECT_NEAR (rig.get (id), expected, 0.001f) << id << " from " << text;
    }
}

TEST (Parameters, TakeANaNFromTheHostForTheirDefault)
{
    constexpr Rig::Values defaults { -68.0f, 26.0f, 200.0f };
    Rig rig ({ -20.0f, 1.0f, 10.0f });

    for (auto* parameter : rig.processor.getParameters())
        parameter->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());

    // The tone's -50 lies between the old threshold of -20 and the default of -68, so a gate that
    // kept the old one would show.
    const auto input = join ({ noise (-90.0f, 5000), tone (-50.0f, 5000) });
    EXPECT_EQ (firstDifference (rig.process (input), Rig (defaults).process (input)), -1);

    Rig reopened;
    reopened.restore (rig.save());
    EXPECT_THAT (reopened.values(), valuesAre (defaults));
}
} // namespace test
