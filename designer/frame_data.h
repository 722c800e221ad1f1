// The frame data report's contents: its five tabs of rows (label, value, kind, tool tip), the linear and angular
// unit lists, and each row's text as the report shows it. The window, the printed sheet and velmora-cli frame all
// read this one table.
#pragma once

#include "designer/frame_geometry.h"
#include "session/units.h"

#include <QString>
#include <QStringList>

#include <array>
#include <span>

struct Session;

// L: a length in mm shown in the linear unit; A: an angle in degrees, decimal or degrees:minutes:seconds;
// T: a stored text as is; N: a plain number.
enum class FrameDataKind { Length, Angle, Text, Number };

struct FrameDataRow {
    int tab;  // index into kFrameDataTabs
    const char* label;
    FrameDataKind kind;
    double (*value)(const Session& s, const DesignNumbers& d);  // mm, degrees or a number; null for a text
    QString Session::*text;                                     // the session text of a T row
    const char* toolTip = nullptr;
};

// The tab captions in screen order.
inline constexpr std::array<const char*, 5> kFrameDataTabs{"Customer Data", "Input Data", "Hardware Data",
                                                           "Machine Shop Data", "Fixture Data"};
// Every row, tab by tab, each tab's rows in screen order (left column first).
std::span<const FrameDataRow> FrameDataRows();
// How many columns a tab lays its rows out in.
int FrameDataTabColumns(int tab);

// "Select Desired Output Units": the linear list (Combo1) holds the unit list's report texts, the angular list
// (Combo2) these.
struct AngleFormatRow {
    const char* text;
    int itemData;
};
inline constexpr std::array<AngleFormatRow, 2> kFrameDataAngleRows{{{"Decimal", 1}, {"DD:MM:SS", 2}}};
inline constexpr int kDecimalAngles = 1;
inline constexpr int kDmsAngles = 2;

// mm per linear unit at FrameDataUnitsIndex: 1, 10 or 25.4.
double FrameDataUnitFactor(const Session& s);
// 1 decimal, 2 degrees:minutes:seconds, from FrameDataAngleIndex.
int FrameDataAngleFormat(const Session& s);
// "0.0", "0.00" or "0.000" for the linear unit.
QString FrameDataNumberFormat(const Session& s);

// Splits an angle's size into DmsDegrees, DmsMinutes and DmsSeconds, each truncated; the sign is dropped.
void SplitDegreesMinutesSeconds(Session& s, double x);

// A row's text as the report shows it in the session's units and angle format; empty when its value cannot be
// computed. An angle in degrees:minutes:seconds goes through SplitDegreesMinutesSeconds.
QString FrameDataText(Session& s, const DesignNumbers& d, const FrameDataRow& row);
// The same for the row's value computed beforehand (`value` is not read for a text row): a report in several units
// computes each value once.
QString FrameDataValueText(Session& s, const FrameDataRow& row, double value);
// A value row whose value is no finite number.
bool IsUndefined(const Session& s, const DesignNumbers& d, const FrameDataRow& row);

// "Tab/Label": how the command and the report's widgets name a row.
QString FrameDataKey(const FrameDataRow& row);

// Why some values cannot be computed, in plain words (an entry that is no number, a seat tube angle with no
// seat tube, a wheel too small for the toe clip chord, no hardware or no handling chosen); empty when every
// value is defined.
QStringList UndefinedFrameDataReasons(const Session& s, const DesignEntries& d);
// The report's line under the tabs: the labels that stay empty and why; empty when there are none.
QString UndefinedFrameDataLine(const Session& s, const DesignEntries& d);

// A processed design as the report receives it from "Process Frame": the entries and what names the design.
struct FrameDesign {
    DesignEntries entries;
    QString designNumber;  // FrameData ID
    QString designDate;
    QString riderName;  // first name, a blank, last name
};
