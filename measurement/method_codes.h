// The five measuring methods and the method code stored in anatomicaldata.DataSource, which says which method,
// input unit and Orvex mode produced a record; decoding it picks the tab, unit and mode a record is shown in.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// Each method's value is the position of its tab in the measurement window.
enum class MeasuringMethod { Caliper = 0, Lumbrod = 1, Orvex = 2, TapeDowel = 3, Manual = 4 };

inline int TabPosition(MeasuringMethod method) {
    return static_cast<int>(method);
}

// One recognised code: the method, its unit list position (-1 for the caliper and Lumbrod, which have no list)
// and the state of the Orvex "Velmora Caliper" box (1 caliper mode, 0 manual mode; 0 for the other methods).
struct MethodCode {
    int code;
    MeasuringMethod method;
    int unitPosition;
    std::int16_t caliperMode;
};

// The recognised codes in the order the display step compares them: 1, 2, 301, 300, 310, 320, 311, 321, 40, 41, 42,
// 50, 51, 52. 311 and 321 are the caliper mode in centimetres and inches, which the Orvex caliper button writes
// once the height entry has switched the hidden unit list.
const std::array<MethodCode, 14>& MethodCodes();

// The code a DataSource text holds, compared as a number in the user's locale; nothing for an empty text, a text
// that is not a number, and a number that is not a recognised code.
std::optional<MethodCode> DecodeMethodCode(const QString& dataSource);

// The name of the method (and the Orvex mode) a DataSource text records, as lists of records and fits show it;
// empty when it holds no recognised code (a record never calculated).
QString MethodName(const QString& dataSource);

// The code a calculate button writes: "1", "2", "3" + unit position + box state, "4" + position, "5" + position.
QString MethodCodeText(MeasuringMethod method, int unitPosition, std::int16_t caliperMode);
