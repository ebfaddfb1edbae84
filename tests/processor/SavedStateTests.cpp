/*
 * Saves and restores the processor's state as a blob: a framed XML document with one PARAM element
 * per parameter. Small helpers build such blobs from text, sound or broken, and the tests feed
 * them to a Rig and compare its values or its next save. Sound documents must take effect, refused
 * ones must leave the state as it was, and randomly damaged ones may do either but must leave
 * values in range and finite audio.
 */
#include "support/Matchers.h"

namespace test
{
namespace
{
using namespace std::string_literals;

// All three differ from the defaults of -68, 26 and 200, so a test can tell a parameter left alone
// from one that was reset.
constexpr Rig::Values before { -30.0f, 10.0f, 100.0f };
const auto declaration = R"(<?xml version="1.0" encoding="UTF-8"?> )"s;

// Lays out 4 magic bytes, the length as 4 bytes with the lowest first, the text and a closing
// zero. A text of 185 characters thus gives B9 00 00 00 for the length and a blob of 194 bytes.
// The length is a separate argument so that a test can state a false one.
std::string frame (const std::string& text, size_t statedLength)
{
    auto blob = "VC2!"s;

    for (const auto shift : { 0, 8, 16, 24 })
        blob += static_cast<char> (statedLength >> shift);

    return blob + text + '\0';
}

std::string frame (const std::string& text)
{
    return frame (text, text.size());
}

// Nothing is escaped here or in param(), so callers can pass broken markup, and must write
// entities themselves where they want sound XML.
std::string document (const std::string& children, const std::string& root = "VeltraneParameters")
{
    return declaration + "<" + root + ">" + children + "</" + root + ">";
}

std::string param (const std::string& id, const std::string& value)
{
    return "<PARAM id=\"" + id + "\" value=\"" + value + "\"/>";
}

std::string repeat (const std::string& text, int times)
{
    return juce::String::repeatedString (text, times).toStdString();
}

// Only the text for attack varies. 26.00000190734863 is the float one step above 26, since floats
// of that size lie 2^-19 apart.
std::string untouchedBlob (const std::string& attack)
{
    return frame (document (param ("attack", attack) + param ("release", "200.0") + param ("threshold", "-68.0")));
}

/** Changes, inserts or removes a few bytes. Half the time the frame is sound, so that the damage reaches the parser. */
std::string damage (const std::string& blob, juce::Random& random)
{
    // clang-format off
    const std::string splinters[] = {
        "<", ">", "/>", "</", "<a>", "<!--", "-->", "<![CDATA[", "]]>", "<?", "?>", "<?a?>", param ("attack", ""),
        "\"", "'", "=", ":", " b=''", "&", ";", "&#", "&#0;", "&#x4000000;", "text", "\xc3\xa9", "\xff", "\0"s,
        "-", "nan", "-inf", "e999", "e-999", "99999999999" };
    // clang-format on

    const auto below = [&] (size_t limit) { return static_cast<size_t> (random.nextInt (static_cast<int> (limit))); };
    // Keeping the frame means taking off its 8 leading bytes and the closing zero, damaging the
    // bare text, and framing it again with its new length. Otherwise the edits may also hit the
    // magic, the length or the zero.
    const auto keepFrame = random.nextBool();
    auto bytes = keepFrame ? blob.substr (8, blob.size() - 9) : blob;

    // Makes one to three edits. A cut at position 0 leaves nothing, and the loop must then stop,
    // because below() needs a limit above 0.
    for (auto edits = 1 + below (3); edits > 0 && ! bytes.empty(); --edits)
    {
        const auto position = below (bytes.size());

        // Draws 3 to 7 all insert a splinter, so that happens in five of eight edits on average.
        switch (below (8))
        {
            case 0:
                bytes.resize (position);
                break;
            case 1:
                // A count that runs past the end is cut short by erase itself.
                bytes.erase (position, 1 + below (30));
                break;
            case 2:
                bytes[position] = static_cast<char> (below (256));
                break;
            default:
                bytes.insert (position, splinters[below (std::size (splinters))]);
        }
    }

    return keepFrame ? frame (bytes) : bytes;
}

// These are built at start-up from the declaration above, and globals in one file are initialised
// from top to bottom, so they must stay below it.
const auto blobFromJuce7 = untouchedBlob ("26.0");
const auto blobFromJuce8 = untouchedBlob ("26.00000190734863");
} // namespace

TEST (SavedState, KeepsItsFormByteForByte)
{
    const auto blob = Rig().save();
    EXPECT_EQ (blob, JUCE_MAJOR_VERSION >= 8 ? blobFromJuce8 : blobFromJuce7);
    // 194 is 8 bytes of header, 185 of text and the closing zero. The longer attack value adds 13
    // characters for 207.
    EXPECT_EQ (blob.size(), JUCE_MAJOR_VERSION >= 8 ? 207u : 194u);

    // 12.3 has no exact float, so its stored neighbour is written out in full, while 252.5 and -45
    // are exact and stay short.
    EXPECT_EQ (Rig ({ -45.0f, 12.3f, 252.5f }).save(),
               frame (document (param ("attack", "12.30000019073486") + param ("release", "252.5")
                                + param ("threshold", "-45.0"))));
}

TEST (SavedState, BringsBackEveryValueExactly)
{
    // Release has 4951 values from 5 to 500 in steps of 0.1, so the loop visits each once.
    // Threshold with 701 values and attack with 500 start again when they run out: step 701 puts
    // threshold back at -80. The comparison is exact, without the tolerance of valuesAre.
    for (auto step = 0; step <= 4950; ++step)
    {
        const auto offset = [step] (int numValues) { return 0.1f * static_cast<float> (step % numValues); };
        Rig saved ({ -80.0f + offset (701), 0.1f + offset (500), 5.0f + offset (4951) }), reopened (before);

        reopened.restore (saved.save());
        ASSERT_EQ (reopened.values(), saved.values());
    }
}

TEST (SavedState, RestoringWhatWasJustSavedTellsTheHostNothing)
{
    Rig rig;
    const HostListener host (rig.processor);
    rig.restore (rig.save());
    EXPECT_EQ (host.numChanges, 0);
}

TEST (SavedState, RestoresWhatADocumentSaysAndSavesThatAgain)
{
    const auto threshold = param ("threshold", "-50");

    // Every blob is restored over the values in before. A parameter that is missing keeps its
    // value there, one without a value attribute goes to its default, and the last of two with the
    // same ID wins. Text that is no number counts as 0 and is limited to the range, so "slow"
    // gives a release of 5.
    const std::tuple<const char*, std::string, Rig::Values> cases[] = {
        { "saved with JUCE 7", blobFromJuce7, { -68.0f, 26.0f, 200.0f } },
        { "saved with JUCE 8", blobFromJuce8, { -68.0f, 26.0f, 200.0f } },
        { "parameters missing", frame (document (threshold)), { -50.0f, 10.0f, 100.0f } },
        { "no value", frame (document ("<PARAM id=\"release\"/>")), { -30.0f, 10.0f, 200.0f } },
        { "an ID twice", frame (document (param ("threshold", "-20") + threshold)), { -50.0f, 10.0f, 100.0f } },
        { "root in lower case", frame (document (threshold, "veltraneparameters")), { -50.0f, 10.0f, 100.0f } },
        { "length overstated", frame (document (threshold), 100000), { -50.0f, 10.0f, 100.0f } },
        { "a trailer", frame (document (threshold)) + "JUCEPrivateData", { -50.0f, 10.0f, 100.0f } },
        { "an attribute that is saved in a form that is refused",
          frame (document (threshold + "<a b='base64&#58;'/>")),
          { -50.0f, 10.0f, 100.0f } },
        { "off range, off grid, no number",
          frame (document (param ("threshold", "5") + param ("attack", "12.34") + param ("release", "slow"))),
          { -10.0f, 12.3f, 5.0f } },
        { "nan and inf",
          frame (document (param ("threshold", "-inf") + param ("attack", "nan") + param ("release", "inf"))),
          { -10.0f, 0.1f, 5.0f } }
    };

    for (const auto& [name, blob, expected] : cases)
    {
        // The second Rig starts from the defaults, so it matches only if the save carried every
        // value that differs from them.
        Rig rig (before), reopened;
        rig.restore (blob);
        reopened.restore (rig.save());

        EXPECT_THAT (rig.values(), valuesAre (expected)) << name;
        EXPECT_THAT (reopened.values(), valuesAre (expected)) << name;
    }
}

TEST (SavedState, KeepsWhatItDoesNotKnowAndAppendsWhatIsMissing)
{
    // The root's name is matched in either case, but IDs are not: "Threshold" is kept as a
    // stranger, nan and all, and a "threshold" with the current -30 is appended. The release
    // element is recognised and keeps its extra attribute.
    const auto start = declaration + R"(<VeltraneParameters skin="a &amp; b"><Notes><Line text="hi"/></Notes>)"
                       + param ("Threshold", "nan") + R"(<PARAM id="release" value="100.0" locked="1"/>)";
    const auto end = "</VeltraneParameters>"s;

    Rig rig (before);
    rig.restore (frame (start + end));
    EXPECT_EQ (rig.save(), frame (start + param ("attack", "10.00000095367432") + param ("threshold", "-30.0") + end));
}

TEST (SavedState, IgnoresABlobOfTheWrongFormHoweverHostile)
{
    const auto threshold = param ("threshold", "-50");
    const auto text = document (threshold);
    // Puts the oddity after a valid threshold of -50, inside a sound frame and root, so that only
    // the child can be the reason for refusal and a partial restore would show.
    const auto beside = [&] (const std::string& child) { return frame (document (threshold + child)); };

    // 0x80000000 reads as the lowest signed 32-bit number. Understating by 30 loses the 21
    // characters of the closing tag and the last 9 of the PARAM element. The 9,000 levels take
    // 63,000 bytes against 1.4 million for 200,000.
    const std::pair<const char*, std::string> cases[] = {
        { "empty", "" },
        { "header alone", frame (text).substr (0, 8) },
        { "wrong magic", "VC3!" + frame (text).substr (4) },
        { "length 0", frame (text, 0) },
        { "negative length", frame (text, 0x80000000) },
        { "length understated", frame (text, text.size() - 30) },
        { "other root", frame (document (threshold, "Other")) },
        { "never closed", frame ("<VeltraneParameters>" + threshold) },
        { "cut off in the root's tag", frame ("<VeltraneParameters") },
        { "cut off in a reference", frame ("<VeltraneParameters a=\"&#x") },
        { "markup for an entity's name", beside ("&<a b=\"&#x;") },
        { "text after an instruction", beside ("<?a?>x") },
        { "not UTF-8", beside ("<a b=\"\xf0\"/>") },
        { "200,000 levels", beside (repeat ("<a>", 200000) + repeat ("</a>", 200000)) },
        { "9,000 levels in few bytes", beside (repeat ("<a>", 9000) + repeat ("</a>", 9000)) },
        { "200,000 attributes", beside ("<a" + repeat (" b=''", 200000) + "/>") },
        { "negative base64 size", beside (R"(<a base64:x="-1.AAAA"/>)") },
        { "huge base64 size", beside (R"(<a base64:x="2147483647.AAAA"/>)") },
        { "base64 in over-long UTF-8", beside ("<a b=\"&#x\xc0\x80\" base64:x=\"-1.AAAA\"/>") },
        { "an entity in itself", frame ("<!DOCTYPE a [ <!ENTITY e \"&e;&e;\"> ]><VeltraneParameters a=\"&e;\"/>") }
    };

    for (const auto& [name, blob] : cases)
    {
        Rig rig (before);
        // The extra element marks the state, so a refused blob that reset the document would be
        // noticed even with the values unchanged.
        rig.restore (frame (document ("<Kept/>")));
        const auto saved = rig.save();

        rig.restore (blob);
        EXPECT_TRUE (rig.save() == saved) << name;
    }
}

TEST (SavedState, LeavesTheGateSoundWhateverDamageABlobHasTaken)
{
    const auto valid = Rig (before).save();
    const auto input = join ({ noise (-90.0f, 64), tone (-12.0f, 64) });
    // The fixed seed gives the same damage on every run, so a failing round can be repeated.
    juce::Random random (1);
    Rig rig, reopened;
    auto numRestored = 0;

    for (auto round = 0; round < 10000; ++round)
    {
        const auto blob = damage (valid, random);
        SCOPED_TRACE (testing::PrintToString (blob));
        // Starting each round from the same blob keeps one round's values out of the next. It also
        // lets the count below tell a blob that changed the state from one that was refused.
        rig.restore (blobFromJuce7);
        rig.restore (blob);
        numRestored += rig.save() != blobFromJuce7;
        reopened.restore (rig.save());
        ASSERT_THAT (reopened.values(), valuesAre (rig.values()));

        // A NaN fails both comparisons, so this catches it as well as a value out of range.
        for (const auto& info : params::all)
            ASSERT_THAT (rig.get (info.id), testing::AllOf (testing::Ge (info.minimum), testing::Le (info.maximum)));

        // The Rig lives through all rounds, so a NaN that lodged in the gate's running state would
        // go on showing here.
        ASSERT_TRUE (std::isfinite (rig.process (input).getRMSLevel (0, 0, input.getNumSamples())));
    }

    EXPECT_GT (numRestored, 1000) << "too little of the damage gets past the first checks";
}
} // namespace test
