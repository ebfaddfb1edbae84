/*
 * Runs the registered benchmarks with a few default options, and prints medians and ratios in
 * place of the usual console table. main() merges the options and hands a reporter to the library,
 * which calls ReportRuns() as results arrive and Finalize() at the end. The two share a map of
 * median times by benchmark name.
 */
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace
{
/** Prints the median of each benchmark, and then the ratios: times alone say more about the machine than the code. */
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter (OO_None) {}

    void ReportRuns (const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
        {
            // The library computes aggregates only from two repetitions on, so with a single one
            // nothing is printed here.
            if (run.aggregate_name == "median")
            {
                // The time is in the benchmark's own unit, so both halves of a ratio must be
                // registered with the same one.
                times[run.run_name.function_name] = run.GetAdjustedCPUTime();
                ConsoleReporter::ReportRuns ({ run });
            }
        }
    }

    void Finalize() override
    {
        // The dividend comes first: 30 ns for the reference and 10 ns for the processor print as
        // 3.00.
        const std::pair<const char*, const char*> ratios[] = {
            { "reference/tone", "processor/tone" },        { "reference/noise", "processor/noise" },
            { "reference/bursts", "processor/bursts" },    { "wholeFrame/1x", "stretchedBackground/1x" },
            { "wholeFrame/2x", "stretchedBackground/2x" },
        };

        std::puts ("");

        // A filter on the command line can leave out either half. Without the check, operator[]
        // would insert a zero time.
        for (const auto& [dividend, divisor] : ratios)
            if (times.contains (dividend) && times.contains (divisor))
                std::printf ("%-16s takes %.2f times as long as %s\n", dividend, times[dividend] / times[divisor],
                             divisor);
    }

private:
    std::map<std::string, double> times;
};
} // namespace

int main (int argc, char** argv)
{
    // Must outlive the benchmarks, since some of them open editors and draw images.
    const juce::ScopedJuceInitialiser_GUI juce;

    // Short repetitions in random order spread the machine's moods evenly. The caller's options come later, and win.
    std::string defaults[] = { "--benchmark_repetitions=9", "--benchmark_min_time=0.1",
                               "--benchmark_enable_random_interleaving=true" };
    std::vector<char*> arguments (argv, argv + argc);

    // Inserting at index 1 keeps the program's name in front. The pointers lead into the strings
    // above, which must live as long as the arguments are in use.
    for (auto& option : defaults)
        arguments.insert (arguments.begin() + 1, option.data());

    auto numArguments = static_cast<int> (arguments.size());
    benchmark::Initialize (&numArguments, arguments.data());

    // Initialize() has taken out the options it knows, so whatever is left after the program's
    // name is a mistake.
    if (benchmark::ReportUnrecognizedArguments (numArguments, arguments.data()))
        return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    return 0;
}
