// Speed of "Calculate Fit" on the worked example: back angles, bend loop (292 steps), then every report value.
#include "fit/calculate_fit.h"
#include "fit/fit_formulas.h"
#include "fit/size_data.h"
#include "tests/fit/worked_example.h"

#include <benchmark/benchmark.h>

namespace {

// The steps the window runs: the fit, then the sixteen report values as text.
void CalculateFitAndReport(benchmark::State& state) {
    Session s = WorkedExampleSession();
    for (auto _ : state) {
        const FitOutcome outcome = CalculateFit(s);
        benchmark::DoNotOptimize(outcome.bendSteps);
        const auto texts = SizeDataTexts(s);
        benchmark::DoNotOptimize(texts.data());
    }
}
BENCHMARK(CalculateFitAndReport)->Unit(benchmark::kMicrosecond);

// The fit alone (with its guards), and every fit value as a number.
void CalculateFitAndValues(benchmark::State& state) {
    Session s = WorkedExampleSession();
    for (auto _ : state) {
        const FitOutcome outcome = CalculateFit(s);
        benchmark::DoNotOptimize(outcome.bendSteps);
        const auto values = FitValues(s);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(CalculateFitAndValues)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
