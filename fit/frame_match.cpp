// Matching production frames to a fit: every spacer stack, stem length and stem angle tried on each frame.
#include "fit/frame_match.h"

#include "session/angles.h"

#include <algorithm>
#include <cmath>

namespace {

// Setups whose errors differ by less than this count as equally close (mm): rounding must not decide a tie.
constexpr double kTieMm = 1e-9;

// The stem angles in the order a tie prefers them: the smaller angle either way first.
constexpr std::array<int, 7> kAnglesByPreference{0, -6, 6, -10, 10, -17, 17};

std::optional<double> Number(const QVariant& value) {
    if (value.isNull() || !value.isValid()) {
        return std::nullopt;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || value.typeId() == QMetaType::Bool) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::optional<ProductionFrame> ReadProductionFrame(const QVariantMap& row) {
    ProductionFrame frame;
    frame.Brand = row.value(QStringLiteral("Brand")).toString();
    frame.Model = row.value(QStringLiteral("Model")).toString();
    frame.Size = row.value(QStringLiteral("Size")).toString();
    const std::pair<const char*, double ProductionFrame::*> needed[] = {
        {"Stack", &ProductionFrame::Stack},
        {"Reach", &ProductionFrame::Reach},
        {"HeadTubeAngle", &ProductionFrame::HeadTubeAngle},
        {"SeatTubeAngle", &ProductionFrame::SeatTubeAngle}};
    for (const auto& [name, member] : needed) {
        const auto number = Number(row.value(QLatin1String(name)));
        if (!number) {
            return std::nullopt;
        }
        frame.*member = *number;
    }
    const std::pair<const char*, double ProductionFrame::*> optional[] = {
        {"HeadsetUpperStack", &ProductionFrame::HeadsetUpperStack}, {"MaxSpacers", &ProductionFrame::MaxSpacers}};
    for (const auto& [name, member] : optional) {
        const QVariant value = row.value(QLatin1String(name));
        if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())) {
            continue;  // the default stands
        }
        const auto number = Number(value);
        if (!number) {
            return std::nullopt;
        }
        frame.*member = *number;
    }
    // A headset cup or a spacer stack beyond what any steerer takes is a typing error, and would have the search
    // try setups without end: such a frame is skipped with its name, as one with a missing value.
    constexpr double kLongestSteererPartMm = 200;
    for (const double part : {frame.HeadsetUpperStack, frame.MaxSpacers}) {
        if (part < 0 || part > kLongestSteererPartMm) {
            return std::nullopt;
        }
    }
    return frame;
}

QString ProductionFrameName(const QVariantMap& row) {
    QStringList parts;
    for (const char* key : {"Brand", "Model", "Size"}) {
        const QString part = row.value(QLatin1String(key)).toString().trimmed();
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    return parts.isEmpty() ? QStringLiteral("(a frame without a name)") : parts.join(QLatin1Char(' '));
}

// The stem clamps the steerer d above the head tube top, and the steerer leans back by 90° less the head tube
// angle, so the clamp sits d·cos(HTA) behind and d·sin(HTA) above the head tube top. A 0° stem stands square to
// the steerer, so a stem of angle a points (90° − HTA) + a above the horizontal.
FrameMatch MatchFrame(const ProductionFrame& frame, const FitCoordinates& fit) {
    FrameMatch best{frame};
    best.HandlebarError = INFINITY;
    // The sines and cosines are taken once per frame: 1,000 frames try half a million setups.
    const double headR = Radians(frame.HeadTubeAngle);
    const double headCos = std::cos(headR);
    const double headSin = std::sin(headR);
    std::array<double, kAnglesByPreference.size()> stemCos{};
    std::array<double, kAnglesByPreference.size()> stemSin{};
    for (std::size_t a = 0; a < kAnglesByPreference.size(); ++a) {
        const double stemR = Radians((90.0 - frame.HeadTubeAngle) + kAnglesByPreference[a]);
        stemCos[a] = std::cos(stemR);
        stemSin[a] = std::sin(stemR);
    }
    // Fewer spacers, then shorter stems, then smaller angles are tried first, and a later setup wins only when it
    // is closer by more than rounding: that is the tie order.
    const int spacerSteps = frame.MaxSpacers >= 0 ? static_cast<int>(std::floor(frame.MaxSpacers / kSpacerStepMm)) : 0;
    for (int step = 0; step <= spacerSteps; ++step) {
        const double spacers = step * kSpacerStepMm;
        const double d = frame.HeadsetUpperStack + spacers + kStemClampMm;
        const double clampX = frame.Reach - d * headCos;
        const double clampY = frame.Stack + d * headSin;
        for (const int length : kStemLengthsMm) {
            for (std::size_t a = 0; a < kAnglesByPreference.size(); ++a) {
                const double x = clampX + length * stemCos[a];
                const double y = clampY + length * stemSin[a];
                const double error = std::hypot(x - fit.HandlebarReach, y - fit.HandlebarStack);
                if (error < best.HandlebarError - kTieMm) {
                    best.Spacers = spacers;
                    best.StemLength = length;
                    best.StemAngle = kAnglesByPreference[a];
                    best.HandlebarX = x;
                    best.HandlebarY = y;
                    best.HandlebarError = error;
                }
            }
        }
    }
    // The seat tube line at the saddle height passes SaddleHeight·cos(STA) behind the bottom bracket; the fit's
    // saddle sits SaddleSetback behind it.
    best.SaddleMove = fit.SaddleSetback - fit.SaddleHeight * std::cos(Radians(frame.SeatTubeAngle));
    best.SaddleInRange = std::abs(best.SaddleMove) <= kSaddleMoveRangeMm;
    return best;
}

FrameMatches MatchFrames(const std::vector<QVariantMap>& rows, const FitCoordinates& fit) {
    FrameMatches result;
    result.matches.reserve(rows.size());
    for (const QVariantMap& row : rows) {
        if (const auto frame = ReadProductionFrame(row)) {
            result.matches.push_back(MatchFrame(*frame, fit));
        } else {
            result.skipped << ProductionFrameName(row);
        }
    }
    // Stable: frames equally close stay in catalogue order.
    std::stable_sort(result.matches.begin(), result.matches.end(), [](const FrameMatch& a, const FrameMatch& b) {
        if (a.SaddleInRange != b.SaddleInRange) {
            return a.SaddleInRange;
        }
        return a.HandlebarError < b.HandlebarError;
    });
    return result;
}

QVariant FrameMatchValue(const FrameMatch& match, std::size_t column) {
    const ProductionFrame& f = match.frame;
    switch (column) {
        case 0:
            return f.Brand;
        case 1:
            return f.Model;
        case 2:
            return f.Size;
        case 3:
            return f.Stack;
        case 4:
            return f.Reach;
        case 5:
            return f.HeadTubeAngle;
        case 6:
            return f.SeatTubeAngle;
        case 7:
            return match.Spacers;
        case 8:
            return static_cast<double>(match.StemLength);
        case 9:
            return static_cast<double>(match.StemAngle);
        case 10:
            return match.HandlebarX;
        case 11:
            return match.HandlebarY;
        case 12:
            return match.HandlebarError;
        case 13:
            return match.SaddleMove;
        case 14:
            return match.SaddleInRange;
        default:
            return {};
    }
}

QString FrameMatchText(const FrameMatch& match, std::size_t column) {
    const QVariant value = FrameMatchValue(match, column);
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    if (value.typeId() != QMetaType::Double) {
        return value.toString();
    }
    const QLatin1String key(kFrameMatchColumns[column].key);
    return key.endsWith(QLatin1String("Angle")) ? QString::number(value.toDouble())
                                                : QString::number(value.toDouble(), 'f', 1);
}

QString FrameMatchesNote(const FrameMatches& matches) {
    QStringList notes;
    if (matches.matches.empty() && matches.skipped.isEmpty()) {
        notes << QStringLiteral(
            "The hardware catalogue holds no production frames. Add them on the \"Production Frames\" tab of "
            "\"Hardware Data Maintenance\", or with File > \"Import Frame Geometry…\".");
    }
    if (!matches.skipped.isEmpty()) {
        notes << QStringLiteral("Skipped, a value missing or no number: %1.")
                     .arg(matches.skipped.join(QStringLiteral(", ")));
    }
    return notes.join(QLatin1Char('\n'));
}
