// Copying the picked catalogue rows into the session.
#include "designer/hardware_selection.h"

#include "designer/hardware_variables.h"
#include "session/numbers.h"
#include "session/session.h"

#include <algorithm>
#include <variant>

namespace {

// One copy of the confirmation, in the order of the hardware variables' table.
struct HardwareCopy {
    // Indexes both kHardwareGroups and the picked rows, so the plain numbers in the table below
    // depend on the order of the groups.
    int group;
    const char* field;
    // The kind of member decides the treatment: a double must pass Dimension before anything is
    // copied, a QString is taken as it is.
    std::variant<QString Session::*, double Session::*> variable;
};

// The two wheel groups read the same columns but from separately picked rows. CsSocketSpacing is
// copied as a number although its group lists it with the descriptive fields, and the tubing's
// Brand and Style are not copied.
const HardwareCopy kCopies[] = {
    {0, "Brand", &Session::HeadLugBrand},
    {0, "Model", &Session::HeadLugModel},
    {0, "Top Head Lug", &Session::TopHeadLug},
    {0, "Bottom Head Lug", &Session::BottomHeadLug},
    {1, "Brand", &Session::ForkCrownBrand},
    {1, "Model", &Session::ForkCrownModel},
    {1, "Crown Height", &Session::ForkCrownHeight},
    {2, "Brand", &Session::HeadSetBrand},
    {2, "Model", &Session::HeadSetModel},
    {2, "Lower Stack Height", &Session::HeadSetLowerStack},
    {2, "Upper Stack Height", &Session::HeadSetUpperStack},
    {3, "Brand", &Session::BrakeBrand},
    {3, "Model", &Session::BrakeModel},
    {3, "Type", &Session::BrakeType},
    {3, "Average Reach", &Session::BrakeAverageReach},
    {kFrontWheelGroup, "Wheel Size", &Session::FrontWheelSize},
    {kFrontWheelGroup, "Rim Radius", &Session::FrontRimRadius},
    {kFrontWheelGroup, "Wheel Radius", &Session::FrontWheelRadius},
    {kRearWheelGroup, "Wheel Size", &Session::RearWheelSize},
    {kRearWheelGroup, "Rim Radius", &Session::RearRimRadius},
    {kRearWheelGroup, "Wheel Radius", &Session::RearWheelRadius},
    {6, "Hub Width Label", &Session::FrontHubWidthLabel},
    {6, "Hub Width", &Session::FrontHubWidth},
    {7, "Hub Width Label", &Session::RearHubWidthLabel},
    {7, "Hub Width", &Session::RearHubWidth},
    {8, "Brand", &Session::BottomBracketBrand},
    {8, "Model", &Session::BottomBracketModel},
    {8, "CsSocketSpacing", &Session::ChainStaySocketSpacing},
    {9, "TopTubeDiameter", &Session::TopTubeDiameter},
    {9, "SeatTubeDiameter", &Session::SeatTubeDiameter},
    {9, "DownTubeDiameter", &Session::DownTubeDiameter},
    {9, "HeadTubeDiameter", &Session::HeadTubeDiameter},
};

// A stored dimension as a number: a number column's value, or a text that holds one.
std::optional<double> Dimension(const QVariant& value) {
    // A null of a number column would otherwise convert to 0 and pass as a real dimension.
    if (value.isNull() || !value.isValid()) {
        return std::nullopt;
    }
    if (value.typeId() == QMetaType::QString) {
        return ParseNumber(value.toString());
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

QString TableOf(int group) {
    return QString::fromLatin1(kHardwareGroups[static_cast<std::size_t>(group)].table);
}

}  // namespace

std::optional<QString> ConfirmHardware(Session& s, const PickedHardware& picked) {
    // Empty groups are looked for before the fields, because an empty map would fail the number
    // check below and the message would then blame a field instead of the table.
    for (std::size_t group = 0; group < picked.size(); ++group) {
        if (picked[group].isEmpty()) {
            return QStringLiteral(
                       "The table \"%1\" has no parts to choose from. Add one with \"DataBase\" on the "
                       "main window.")
                .arg(TableOf(static_cast<int>(group)));
        }
    }
    // This pass only checks, and texts are skipped. A field missing from the row gives an invalid
    // value, which Dimension refuses like an empty one.
    for (const HardwareCopy& copy : kCopies) {
        if (std::holds_alternative<double Session::*>(copy.variable) &&
            !Dimension(picked[static_cast<std::size_t>(copy.group)].value(QLatin1String(copy.field)))) {
            return QStringLiteral(
                       "The field \"%1\" of the picked row of the table \"%2\" holds no number, so the "
                       "hardware was not taken. Pick another row, or enter the dimension in mm with "
                       "\"DataBase\" on the main window.")
                .arg(QLatin1String(copy.field), TableOf(copy.group));
        }
    }
    // Writing starts after all dimensions have passed, so the session never holds a mix of old and
    // new parts.
    for (const HardwareCopy& copy : kCopies) {
        const QVariant value = picked[static_cast<std::size_t>(copy.group)].value(QLatin1String(copy.field));
        if (const auto* number = std::get_if<double Session::*>(&copy.variable)) {
            // The check above has proved that the dimension exists. get_if gives a pointer to the
            // member pointer, hence the two stars.
            s.** number = *Dimension(value);
        } else {
            s.*std::get<QString Session::*>(copy.variable) = value.isNull() ? QString() : value.toString();
        }
    }
    // No message means that the hardware was taken.
    return std::nullopt;
}

bool HardwareSelected(const Session& s) {
    // One dimension other than 0 is enough. The test looks at the values and not at a flag, so
    // dimensions that are all 0 count as no selection.
    return std::any_of(kHardwareNumbers.begin(), kHardwareNumbers.end(),
                       [&s](const HardwareNumber& h) { return s.*h.member != 0; });
}
