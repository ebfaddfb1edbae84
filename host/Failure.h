#pragma once

#include <juce_core/juce_core.h>

#include <stdexcept>

namespace host
{
/** How everything in the host reports a failure: with one line for the user. */
struct Failure final : std::runtime_error
{
    explicit Failure (const juce::String& message) : std::runtime_error (message.toStdString()) {}
};
} // namespace host
