// Speed of matching a catalogue of 1,000 production frames to the worked example's fit ("Bikes That Fit" and
// velmora-cli match): reading the rows, every spacer, stem length and angle on each frame, and the order.
#include "fit/calculate_fit.h"
#include "fit/fit_coordinates.h"
#include "fit/frame_match.h"
#include "tests/fit/worked_example.h"

#include <benchmark/benchmark.h>

namespace {

void MatchThousandFrames(benchmark::State& state) {
    Session s = WorkedExampleSession();
    CalculateFit(s);
    const FitCoordinates fit = ComputeFitCoordinates(s);
    // Frames of every plausible size: stack 480-640, reach 360-420 mm, head tube 69-74°, seat tube 72-76°.
    std::vector<QVariantMap> rows;
    for (int i = 0; i < state.range(0); ++i) {
        rows.push_back({{QStringLiteral("Brand"), QStringLiteral("Tarnwell")},
                        {QStringLiteral("Model"), QStringLiteral("Sill")},
                        {QStringLiteral("Size"), QString::number(i)},
                        {QStringLiteral("Stack"), 480.0 + i % 161},
                        {QStringLiteral("Reach"), 360.0 + i % 61},
                        {QStringLiteral("HeadTubeAngle"), 69.0 + (i % 11) * 0.5},
                        {QStringLiteral("SeatTubeAngle"), 72.0 + (i % 9) * 0.5},
                        {QStringLiteral("HeadsetUpperStack"), 5.0},
                        {QStringLiteral("MaxSpacers"), 40.0}});
    }
    for (auto _ : state) {
        const FrameMatches matches = MatchFrames(rows, fit);
        benchmark::DoNotOptimize(matches.matches.data());
    }
}
BENCHMARK(MatchThousandFrames)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
