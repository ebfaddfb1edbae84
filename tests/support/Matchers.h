#pragma once

#include "Rig.h"

#include <gmock/gmock.h>

namespace test
{
/** Matches threshold, attack and release, to well within their step of 0.1. */
inline auto valuesAre (Rig::Values expected)
{
    return testing::Pointwise (testing::FloatNear (0.001f), expected);
}
} // namespace test
