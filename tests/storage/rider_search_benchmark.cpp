// Run by hand: "Find Rider" over 100,000 generated riders, one search as one keystroke runs it (the first page of
// 500 in last-name order and the count of matches): a rare name, an absent one, a common one, a multi-word name,
// an ID, and words of one and two letters. Run beside a shop database server (scripts/with-postgres
// build/bin/rider_search_benchmark) to measure there too.
#include "benchmark_stores.h"
#include "storage/rider_search.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr int kRiders = 100000;

// Invented names: first names repeat often; last names are three syllables, so most are shared by a few riders.
// Every seventh record is a later measurement of the person before it (the same contact and name); every eleventh
// rider has no contact. One rare name stands among them three times.
void FillRiders(QSqlDatabase& db) {
    static const std::array<const char*, 40> firsts{
        "Marit",   "Anneke", "Tomas",  "Ilse",   "Joran",  "Brit",   "Kasimir", "Lotte", "Evert",   "Sanne",
        "Oskar",   "Femke",  "Ruben",  "Liesel", "Darek",  "Noor",   "Jelle",   "Mette", "Aurel",   "Tjalda",
        "Benedek", "Ottla",  "Perrin", "Ysolde", "Corvin", "Hedda",  "Linus",   "Runa",  "Stellan", "Wiebke",
        "Ødegar",  "Jürgen", "Ansel",  "Mirela", "Tove",   "Halvor", "Greta",   "Emrik", "Solveig", "Dorit"};
    static const std::array<const char*, 30> heads{
        "Ber",  "Hal", "Vel", "Mor",  "Kast", "Lind", "Ost",  "Fen", "Grun", "Tor", "Wal", "Ris",  "Dal", "Mü",  "Sand",
        "Brek", "Ulv", "Nor", "Sten", "Eck",  "Har",  "Bjor", "Kle", "Ram",  "Tam", "Vig", "Holm", "Ask", "Fal", "Pel"};
    static const std::array<const char*, 30> middles{"en", "ov", "ar", "il",  "e",  "un", "ast", "or", "ing", "el",
                                                     "a",  "os", "ur", "ind", "er", "ol", "im",  "ag", "et",  "ob",
                                                     "ud", "an", "ev", "ik",  "is", "om", "ab",  "ed", "ul",  "yr"};
    static const std::array<const char*, 30> tails{"berg",  "dahl", "mann", "stad",  "feld", "wick", "holt", "gard",
                                                   "ler",   "son",  "vik",  "strom", "bach", "rud",  "lund", "hoff",
                                                   "ness",  "tun",  "borg", "dorf",  "heim", "ring", "sted", "mark",
                                                   "brink", "by",   "fors", "land",  "mo",   "rath"};
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\", \"LastName\", \"CustomerID\", \"DataSource\", "
                       "\"Height\", \"CrotchHt\", \"Trunk\", \"Arm\") VALUES (?, ?, ?, '1', ?, 862.7, 472.4, 680)"));
    QString first;
    QString last;
    qint64 contact = 1;
    for (int i = 1; i < kRiders; ++i) {  // the sample rider is the first
        const bool again = i % 7 == 0;
        if (!again) {
            const unsigned n = static_cast<unsigned>(i) * 2654435761u;  // scattered, but the same every run
            first = QString::fromUtf8(firsts[n % firsts.size()]);
            last = QString::fromUtf8(heads[(n >> 8) % heads.size()]) +
                   QString::fromUtf8(middles[(n >> 13) % middles.size()]) +
                   QString::fromUtf8(tails[(n >> 18) % tails.size()]);
            if (i % 33331 == 5) {
                last = QStringLiteral("Quillbarrow");
            }
            ++contact;
        }
        insert.addBindValue(first);
        insert.addBindValue(last);
        insert.addBindValue(i % 11 == 0 && !again ? QVariant() : QVariant(contact));
        insert.addBindValue(1600 + i % 300);
        if (!insert.exec()) {
            qFatal("%s", qPrintable(insert.lastQuery()));
        }
    }
    db.commit();
}

// The riders in a local file, or in a schema of their own on the server, filled once.
QString Connection(bool shop) {
    static QTemporaryDir folder;
    static std::map<bool, QString> opened;
    if (const auto it = opened.find(shop); it != opened.end()) {
        return it->second;
    }
    const QString name = QStringLiteral("search%1").arg(shop ? "shop" : "");
    OpenBenchmarkStore(folder, name, shop);
    QSqlDatabase connection = QSqlDatabase::database(name);
    FillRiders(connection);
    if (shop) {
        // What the server's autovacuum would have done by the time a shop has this many riders.
        QSqlQuery(connection).exec(QStringLiteral("ANALYZE anatomicaldata"));
    }
    opened[shop] = name;
    return name;
}

void Search(benchmark::State& state, const QString& typed) {
    const QSqlDatabase db = QSqlDatabase::database(Connection(state.range(0) != 0));
    int matches = 0;
    for (auto _ : state) {
        const RiderSearch found = FindRiders(db, typed, RiderColumn::LastName, true, 500);
        if (!found.error.isEmpty()) {
            state.SkipWithError(qPrintable(found.error));
            break;
        }
        matches = found.matches;
    }
    state.counters["matches"] = matches;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The argument is the store: 0 a local file, 1 the shop database (when a server is named).
    std::vector<int64_t> stores{0};
    if (!BenchmarkServer().isEmpty()) {
        stores.push_back(1);
    }
    const std::pair<const char*, QString> searches[] = {
        {"RareName", QStringLiteral("quillb")},
        {"AbsentName", QStringLiteral("zorbatek")},
        {"CommonName", QStringLiteral("marit")},
        {"CommonSyllable", QStringLiteral("berg")},
        {"FirstAndLast", QStringLiteral("Marit Halen")},
        {"Id", QStringLiteral("54321")},
        {"ShortId", QStringLiteral("7")},
        {"OneLetter", QStringLiteral("a")},
        {"RareLetter", QStringLiteral("q")},
        {"TwoLetters", QStringLiteral("ol")},
        {"Nothing", QString()},
    };
    for (const auto& [name, typed] : searches) {
        const QString text = typed;
        benchmark::RegisterBenchmark(name, [text](benchmark::State& state) { Search(state, text); })
            ->ArgsProduct({stores})
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
