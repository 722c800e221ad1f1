// Time of "Draw Rider" on the main window's picture at the largest image size, and of a slider step
// (erase at one size, draw at the next). Run by hand: build/bin/rider_figure_benchmark.
#include "fit/calculate_fit.h"
#include "graphics/rider_figure.h"
#include "graphics/surface.h"
#include "tests/fit/worked_example.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

Session FittedRider() {
    Session s = WorkedExampleSession();
    CalculateFit(s);
    return s;
}

void DrawRiderAtLargestSize(benchmark::State& state) {
    Session s = FittedRider();
    s.RiderScale = 6.5;
    Surface surface;
    surface.setForeColor(Qt::black);
    QString status;
    for (auto _ : state) {
        DrawRider(s, surface, status);
    }
}
BENCHMARK(DrawRiderAtLargestSize)->Unit(benchmark::kMicrosecond);

void SliderStep(benchmark::State& state) {
    Session s = FittedRider();
    Surface surface;
    QString status;
    for (auto _ : state) {
        surface.setForeColor(surface.backColor());
        DrawRider(s, surface, status);
        s.RiderScale = s.RiderScale == 6.5 ? 5.5 : 6.5;
        surface.setForeColor(Qt::black);
        DrawRider(s, surface, status);
    }
}
BENCHMARK(SliderStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
