// Run by hand: the record navigator over generated rider tables of 1 to 100,000 riders: open (with the first
// row shown), open again as a reloaded window does, next, last. Compare each size with the 1-rider case. Run
// beside a shop database server (scripts/with-postgres build/bin/navigator_benchmark) to measure there too.
#include "benchmark_stores.h"
#include "storage/database.h"
#include "storage/kept_row_keys.h"
#include "storage/record_navigator.h"
#include "storage/rider_search.h"
#include "storage/shop_database.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <map>
#include <utility>
#include <vector>

namespace {

// One rider table per size and store (a local file, or a schema of its own on the server), filled once in a single
// transaction.
QString Connection(int riders, bool shop = false) {
    static QTemporaryDir folder;
    static std::map<std::pair<int, bool>, QString> opened;
    if (const auto it = opened.find({riders, shop}); it != opened.end()) {
        return it->second;
    }
    const QString name = QStringLiteral("bench%1%2").arg(riders).arg(shop ? "shop" : "");
    OpenBenchmarkStore(folder, name, shop);
    QSqlDatabase connection = QSqlDatabase::database(name);
    connection.transaction();
    QSqlQuery insert(connection);
    insert.prepare(
        QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\", \"LastName\", \"Height\", \"CrotchHt\", "
                       "\"Trunk\", \"Arm\") VALUES (?, ?, ?, 862.7, 472.4, 680)"));
    for (int i = 1; i < riders; ++i) {  // the sample rider is the first
        insert.addBindValue(QStringLiteral("Rider %1").arg(i));
        insert.addBindValue(QStringLiteral("Family %1").arg(i));
        insert.addBindValue(1600 + i % 300);
        insert.exec();
    }
    connection.commit();
    opened[{riders, shop}] = name;
    return name;
}

// The program's first open of the table: every key is read.
void Open(benchmark::State& state) {
    const QString connection = Connection(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        ForgetRowKeys(connection);
        RecordNavigator riders(Store(connection), QStringLiteral("anatomicaldata"));
        riders.open();
        benchmark::DoNotOptimize(riders.value(QStringLiteral("LastName")));
    }
}

// A window loaded again (back from the fit window): the keys the last navigator kept are still exact.
void Reopen(benchmark::State& state) {
    const QString connection = Connection(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        RecordNavigator riders(Store(connection), QStringLiteral("anatomicaldata"));
        riders.open();
        benchmark::DoNotOptimize(riders.value(QStringLiteral("LastName")));
    }
}

void NextAndLast(benchmark::State& state) {
    const QString connection = Connection(static_cast<int>(state.range(0)), state.range(1) != 0);
    RecordNavigator riders(Store(connection), QStringLiteral("anatomicaldata"));
    riders.open();
    for (auto _ : state) {
        riders.moveNext();
        riders.moveLast();
        riders.moveFirst();
        benchmark::DoNotOptimize(riders.value(QStringLiteral("LastName")));
    }
}

// "Find Rider": what one typed letter costs, with the first page of matches in name order.
void FindRidersAsTyped(benchmark::State& state) {
    const QSqlDatabase db = QSqlDatabase::database(Connection(static_cast<int>(state.range(0))));
    const QString typed[] = {QStringLiteral("r"), QStringLiteral("ri"), QStringLiteral("family 12"), QString()};
    int i = 0;
    for (auto _ : state) {
        const RiderSearch found = FindRiders(db, typed[i++ % 4], RiderColumn::LastName, true, 500);
        benchmark::DoNotOptimize(found.matches);
    }
}

}  // namespace

BENCHMARK(FindRidersAsTyped)->Arg(1)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The second argument is the store: 0 a local file, 1 the shop database (when a server is named).
    std::vector<int64_t> stores{0};
    if (!BenchmarkServer().isEmpty()) {
        stores.push_back(1);
    }
    for (const auto& [name, run] :
         {std::pair{"Open", &Open}, std::pair{"Reopen", &Reopen}, std::pair{"NextAndLast", &NextAndLast}}) {
        benchmark::RegisterBenchmark(name, run)
            ->ArgsProduct({{1, 1000, 10000, 100000}, stores})
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
