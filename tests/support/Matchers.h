#pragma once

#include "Window.h"

#include <gmock/gmock.h>

namespace juce
{
inline void PrintTo (const Rectangle<int>& area, std::ostream* out)
{
    *out << area.toString();
}
} // namespace juce

namespace test
{
/** Matches threshold, attack and release, to well within their step of 0.1. */
inline auto valuesAre (Rig::Values expected)
{
    return testing::Pointwise (testing::FloatNear (0.001f), expected);
}

MATCHER_P2 (looksLikeWithin, picture, tolerance, "has the same pixels")
{
    const auto area = differingArea (arg, picture, tolerance);
    *result_listener << "they differ within " << area.toString();
    return area.isEmpty();
}

inline auto looksLike (const juce::Image& picture)
{
    return looksLikeWithin (picture, 0);
}
} // namespace test
