/*
 * Plays presses, drags and releases at fixed window positions and checks the parameter values, the
 * pop-ups, the cursor and the opened pages that result. The fixture lets the opening sweep finish
 * first, so the controls stand at their real values when the pointer arrives. What a press grabs
 * decides what the rest of the stroke does, up to the release.
 */
#include "support/Matchers.h"

namespace test
{
namespace
{
using Points = std::vector<Window::Point>;

class Mouse : public testing::Test
{
protected:
    Mouse() { window.settle(); }

    /** The texts of the pop-ups that are open after the next tick. */
    std::vector<juce::String> popUps()
    {
        window.tick();
        std::vector<juce::String> texts;

        for (auto* child : window.editor->getChildren())
            if (const auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->isVisible())
                texts.push_back (label->getText());

        return texts;
    }

    Rig rig;
    Window window { rig };
};
} // namespace

TEST_F (Mouse, DragsChangeTheParameterThatWasGrabbedWithoutAGesture)
{
    // A knob turns by 1/200 of its range per pixel, so 10 pixels up add 2.495 ms to the attack.
    // Each move is rounded to 0.1 ms and the next starts from there: three single pixels give
    // 26.2, 26.4 and 26.6, not 26.7. A knob also forgets what it overshot, whereas the handle
    // counts from where it was grabbed: at 0.56 dB per pixel, 10 pixels above the press is -62.4
    // dB even after a trip past the track.
    const std::tuple<const char*, Points, Rig::Values> cases[] = {
        { "attack up", { { 200, 182 }, { 200, 172 } }, { -68.0f, 28.5f, 200.0f } },
        { "attack by pixels", { { 200, 182 }, { 200, 181 }, { 200, 180 }, { 200, 179 } }, { -68.0f, 26.6f, 200.0f } },
        { "release down", { { 200, 262 }, { 300, 282 } }, { -68.0f, 26.0f, 150.5f } },
        { "a knob past its end and back", { { 200, 262 }, { 200, -900 }, { 200, -880 } }, { -68.0f, 26.0f, 450.5f } },
        { "on both knobs", { { 200, 220 }, { 200, 210 } }, { -68.0f, 28.5f, 200.0f } },
        { "on a knob and the track", { { 155, 280 }, { 155, 260 } }, { -68.0f, 26.0f, 249.5f } },
        { "near the handle", { { 124, 255 } }, { -68.0f, 26.0f, 200.0f } },
        { "near the handle, then up", { { 124, 255 }, { 124, 245 } }, { -62.4f, 26.0f, 200.0f } },
        { "a jump", { { 124, 250 } }, { -55.4f, 26.0f, 200.0f } },
        { "a jump above the track, then down", { { 89, 129 }, { 89, 154 } }, { -24.0f, 26.0f, 200.0f } },
        { "a jump below the track", { { 124, 303 } }, { -80.0f, 26.0f, 200.0f } },
        { "past the track and back", { { 124, 255 }, { 124, -50 }, { 124, 245 } }, { -62.4f, 26.0f, 200.0f } },
        { "beside everything", { { 124, 304 }, { 200, 182 } }, { -68.0f, 26.0f, 200.0f } }
    };

    const HostListener host (rig.processor);
    const auto defaults = rig.save();

    for (const auto& [name, points, expected] : cases)
    {
        rig.restore (defaults);
        window.stroke (points);
        // The button is up again by now, so this drag must move nothing. A grab that outlived its
        // release would show in the values.
        window.drag ({});
        EXPECT_THAT (rig.values(), valuesAre (expected)) << name;
    }

    EXPECT_EQ (host.numGestures, 0);
}

TEST_F (Mouse, APressExactlyTwentyPixelsFromTheHandleDoesNotJump)
{
    // At -80 dB the handle is centred on y 294, 20 pixels below the press. A jump would give -80 +
    // 20 * 0.56 = -68.8 dB.
    rig.set ("threshold", -80.0f);
    window.stroke ({ { 124.0f, 274.0f } });
    EXPECT_EQ (rig.get ("threshold"), -80.0f);
}

TEST_F (Mouse, APopUpFollowsTheDragButNotTheHostAndClosesOnRelease)
{
    using testing::ElementsAre;

    window.move ({ 200.0f, 182.0f });
    rig.set ("attack", 10.0f);
    // The text still shows the value from before the host's change; the press below brings it up
    // to date.
    EXPECT_THAT (popUps(), ElementsAre ("26.0 ms"));

    window.press ({ 200.0f, 182.0f });
    EXPECT_THAT (popUps(), ElementsAre ("10.0 ms"));

    window.drag ({ 200.0f, 172.0f });
    EXPECT_THAT (popUps(), ElementsAre ("12.5 ms"));

    window.release ({ 200.0f, 172.0f });
    // The pointer is still over the knob, so it is the release that closes the pop-up.
    EXPECT_THAT (popUps(), ElementsAre());

    window.press ({ 124.0f, 250.0f });
    EXPECT_THAT (popUps(), ElementsAre ("-55.4 dB"));
}

TEST_F (Mouse, TheLogoShowsAHandAndOpensTheMakersPage)
{
    // The logo takes x from 180 to 219 and y from 31 to 95. The cases lie on both sides of these
    // limits.
    const std::pair<Window::Point, bool> cases[] = { { { 180, 31 }, true },  { { 179, 31 }, false },
                                                     { { 219, 95 }, true },  { { 220, 31 }, false },
                                                     { { 180, 30 }, false }, { { 180, 96 }, false } };

    for (const auto& [point, onLogo] : cases)
    {
        SCOPED_TRACE (point.toString());
        window.openedPages.clear();
        window.move (point);
        window.stroke ({ point });

        EXPECT_EQ (window.editor->getMouseCursor() == juce::MouseCursor::PointingHandCursor, onLogo);
        EXPECT_EQ (window.openedPages.joinIntoString (" "), onLogo ? VELTRANE_PRODUCT_PAGE : "");
    }
}

TEST_F (Mouse, EveryReleaseOnTheLogoOpensThePageExceptOneThatEndsADrag)
{
    const Window::Point logo { 200, 60 }, attack { 200, 182 }, release { 200, 262 }, handle { 124, 272 }, bare { 9, 9 };

    for (const auto& [from, to] : { std::pair (attack, logo), { release, logo }, { handle, logo }, { logo, bare } })
        window.stroke ({ from, to });

    EXPECT_EQ (window.openedPages.size(), 0);

    // A press on bare ground grabs nothing, so this stroke is no drag of a control and its release
    // counts as a click.
    window.stroke ({ bare, logo });
    EXPECT_EQ (window.openedPages.size(), 1);
}
} // namespace test
