// Two stored fits side by side: every value with its label, both fits' texts, and what changed from the older to
// the newer in the fitter's words ("up 6 mm", "10 mm shorter", "1.5° steeper").
#pragma once

#include <QString>
#include <QVariantMap>

#include <vector>

struct FitComparisonRow {
    QString label;
    QString older;
    QString newer;
    QString change;  // empty when both are the same
};

// Either fit may be empty: then its column is empty and nothing is marked as changed.
std::vector<FitComparisonRow> CompareFits(const QVariantMap& older, const QVariantMap& newer);
