// Two stored fits side by side: each change said as a fitter says it, unchanged values left unmarked.
#include "fit/fit_comparison.h"

#include <gtest/gtest.h>

namespace {

TEST(FitComparison, SaysEachChangeInTheFittersWords) {
    const QVariantMap older{
        {QStringLiteral("SaddleHeight"), 700.04}, {QStringLiteral("StemLength"), 100},
        {QStringLiteral("SeatTubeAngle"), 73},    {QStringLiteral("TopTubeLength"), 540},
        {QStringLiteral("CrotchHt"), 850},        {QStringLiteral("CrankRpm"), QStringLiteral("90")},
        {QStringLiteral("StemLengthIndex"), 5},   {QStringLiteral("StemRiseIndex"), 3}};
    QVariantMap newer = older;
    newer[QStringLiteral("SaddleHeight")] = 706;
    newer[QStringLiteral("StemLength")] = 90;
    newer[QStringLiteral("SeatTubeAngle")] = 73.5;
    newer[QStringLiteral("TopTubeLength")] = 540.04;  // below a tenth: no change
    newer[QStringLiteral("CrankRpm")] = QStringLiteral("100");
    newer[QStringLiteral("StemLengthIndex")] = 4;

    std::map<QString, FitComparisonRow> rows;
    for (const FitComparisonRow& row : CompareFits(older, newer)) {
        rows[row.label] = row;
    }
    struct Expected {
        const char* label;
        const char* older;
        const char* newer;
        const char* change;
    };
    const Expected expected[] = {
        {"Saddle height", "700 mm", "706 mm", "up 6 mm"},
        {"Stem length", "100 mm", "90 mm", "10 mm shorter"},
        {"Seat tube angle", "73°", "73.5°", "0.5° steeper"},
        {"Top tube length", "540 mm", "540 mm", ""},
        {"Crank RPM", "90", "100", "changed"},
        {"Crotch height", "850 mm", "850 mm", ""},
        {"Stem rise", "", "", ""},  // no report value stored: blank, never "0 mm"
    };
    for (const Expected& e : expected) {
        const FitComparisonRow& row = rows.at(QString::fromUtf8(e.label));
        EXPECT_EQ(row.older, QString::fromUtf8(e.older)) << e.label;
        EXPECT_EQ(row.newer, QString::fromUtf8(e.newer)) << e.label;
        EXPECT_EQ(row.change, QString::fromUtf8(e.change)) << e.label;
    }
    // The choices stand as their list texts.
    const FitComparisonRow& stem = rows.at(QStringLiteral("Chosen stem length"));
    EXPECT_EQ(stem.change, QStringLiteral("changed"));
    EXPECT_NE(stem.older, stem.newer);
    EXPECT_EQ(rows.at(QStringLiteral("Chosen stem rise")).change, QString());

    // One fit alone: its values, nothing marked.
    for (const FitComparisonRow& row : CompareFits({}, newer)) {
        EXPECT_TRUE(row.older.isEmpty());
        EXPECT_TRUE(row.change.isEmpty()) << row.label.toStdString();
    }
}

// The change is that of the numbers shown: it never contradicts them, however the unrounded values lie.
TEST(FitComparison, TheChangeIsThatOfTheShownNumbers) {
    struct Case {
        double older;
        double newer;
        const char* olderShown;
        const char* newerShown;
        const char* change;
    };
    const Case cases[] = {
        {30.86, 30.74, "30.9 cm", "30.7 cm", "-0.2 cm"},  // unrounded 0.12 down, which was said as "-0.1 cm"
        {30.84, 30.76, "30.8 cm", "30.8 cm", ""},         // unrounded 0.08 down, which was said as "-0.1 cm"
        {30.76, 30.84, "30.8 cm", "30.8 cm", ""},
        {30.74, 30.86, "30.7 cm", "30.9 cm", "+0.2 cm"},
    };
    for (const Case& c : cases) {
        const QString column = QStringLiteral("LumbrodSetback");
        for (const FitComparisonRow& row : CompareFits({{column, c.older}}, {{column, c.newer}})) {
            if (row.label != QStringLiteral("Lumbrod setback")) {
                continue;
            }
            EXPECT_EQ(row.older, QString::fromUtf8(c.olderShown)) << c.older;
            EXPECT_EQ(row.newer, QString::fromUtf8(c.newerShown)) << c.newer;
            EXPECT_EQ(row.change, QString::fromUtf8(c.change)) << c.older << " to " << c.newer;
        }
    }
}

}  // namespace
