/*
 * Checks the short movement of the controls when the window opens, by comparing it tick by tick
 * with a second window that rests at the values expected on screen. What is shown and what the
 * parameters hold differ during the sweep, so tests that grab a control check both. A control that
 * is changed or grabbed drops out while the others carry on.
 */
#include "support/Matchers.h"

namespace test
{
namespace
{
class Sweep : public testing::Test
{
protected:
    /** Whether the window looks as one at rest does with these values. */
    void expectShown (Rig::Values values)
    {
        Rig other (values);
        Window atRest (other);
        atRest.settle();
        EXPECT_THAT (paintOf (*window.editor), looksLike (paintOf (*atRest.editor))) << testing::PrintToString (values);
    }

    Rig rig;
    // Declared before the window, so that it also hears anything that opening the window would
    // send.
    const HostListener host { rig.processor };
    Window window { rig };
};
} // namespace

TEST_F (Sweep, RaisesTheControlsToTheirValuesIn15TicksAndTellsTheHostNothing)
{
    // The distance left shrinks with the square of the ticks left. The release starts 75 ms short:
    // after one tick 75 * (14/15)² = 65.3 are left, after five 33.3, after fourteen 0.3.
    expectShown ({ -78.5f, 18.5f, 125.0f });
    window.tick();
    expectShown ({ -77.1f, 19.5f, 134.7f });
    window.tick (4);
    expectShown ({ -72.7f, 22.7f, 166.7f });
    window.tick (9);
    expectShown ({ -68.0f, 26.0f, 199.7f });
    window.tick();
    expectShown ({ -68.0f, 26.0f, 200.0f });

    window.editor.reset();
    // This second window is closed in the middle of its sweep, which must not reach the host
    // either.
    Window (rig).tick (3);
    EXPECT_EQ (host.numChanges + host.numGestures, 0);
}

TEST_F (Sweep, AControlThatTheHostChangesLeavesItAndTheOthersGoOn)
{
    window.tick();
    rig.set ("threshold", -30.0f);
    rig.set ("release", 134.7f); // The very value that the sweep is showing.
    window.tick (4);
    expectShown ({ -30.0f, 22.7f, 134.7f });

    window.settle();
    expectShown ({ -30.0f, 26.0f, 134.7f });
    EXPECT_EQ (host.numChanges, 2);
}

TEST_F (Sweep, AKnobThatIsGrabbedLeavesItAndTurnsFromItsRealValue)
{
    window.tick();
    // A press without a move is enough to make the release show its real 200 ms.
    window.stroke ({ { 200, 262 } });
    window.stroke ({ { 200, 182 }, { 200, 172 } });
    window.tick (4);

    expectShown ({ -72.7f, 28.5f, 200.0f });
    EXPECT_THAT (rig.values(), valuesAre ({ -68.0f, 28.5f, 200.0f }));
}

TEST_F (Sweep, TheHandleCanBeGrabbedWhereItIsSeenAndMovesFromItsRealValue)
{
    // The handle is seen at -78.5 dB, about 9 pixels from this press, but its real place is 27
    // pixels away and would cause a jump. The 10 pixels up then count from -68 dB.
    window.stroke ({ { 124, 300 }, { 124, 290 } });
    window.tick (5);

    expectShown ({ -62.4f, 22.7f, 166.7f });
    EXPECT_THAT (rig.values(), valuesAre ({ -62.4f, 26.0f, 200.0f }));
}
} // namespace test
