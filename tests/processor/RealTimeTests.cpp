/*
 * Checks processBlock on the calling thread: it must make no heap allocation, and it must flush
 * denormals without leaving that mode switched on. The allocation count is read just before and
 * just after the call, so the set-up may allocate freely.
 */
#include "support/Rig.h"

#include <gtest/gtest.h>

namespace
{
// Counting per thread keeps allocations made on other threads out of the result.
thread_local int numAllocations = 0;
}

// The linker sends this program's calls to each allocator through its wrapper.
#define COUNT_CALLS_TO(allocator, parameters, arguments)                                                               \
    extern "C" void* __real_##allocator parameters;                                                                    \
    extern "C" void* __wrap_##allocator parameters                                                                     \
    {                                                                                                                  \
        ++numAllocations;                                                                                              \
        return __real_##allocator arguments;                                                                           \
    }

// _Znwm and _Znam are the mangled names of operator new and operator new[] for a 64-bit size.
COUNT_CALLS_TO (malloc, (size_t size), (size))
COUNT_CALLS_TO (calloc, (size_t count, size_t size), (count, size))
COUNT_CALLS_TO (realloc, (void* block, size_t size), (block, size))
COUNT_CALLS_TO (_Znwm, (size_t size), (size))
COUNT_CALLS_TO (_Znam, (size_t size), (size))

namespace test
{
TEST (RealTime, ProcessingAllocatesNothing)
{
    const auto atStart = numAllocations;
    Rig rig ({ -40.0f, 1.0f, 50.0f });
    auto audio = join ({ tone (-12.0f, 9000), noise (-44.0f, 9000), noise (-70.0f, 9000) });
    juce::MidiBuffer midi;

    // The audio is built before this reading. Without the check that the count has moved, a
    // program linked without the wrappers would pass with 0 equal to 0.
    const auto afterSetUp = numAllocations;
    ASSERT_GT (afterSetUp, atStart) << "allocations are not being counted";

    rig.processor.processBlock (audio, midi);
    EXPECT_EQ (numAllocations, afterSetUp);
}

TEST (RealTime, ProcessingFlushesDenormalsAndLeavesTheHostsModeAlone)
{
    // 1.0e-40 lies below the smallest normal float, about 1.18e-38, so the input is a denormal.
    const auto output = Rig().process (constant (1.0e-40f, 1));

    EXPECT_EQ (std::fpclassify (output.getSample (0, 0)), FP_ZERO);
    EXPECT_FALSE (juce::FloatVectorOperations::areDenormalsDisabled());
}
} // namespace test
