// The nine body measurements kept per rider, by the rider record's field names, in the record's order. Every list of
// them (the table's columns, the fields a calculation writes, the fields the fit reads back) names them from here.
#pragma once

#include <array>
#include <cstddef>

enum class Measurement : std::size_t { Height, CrotchHt, Trunk, Arm, ForeArm, Thigh, KneeHt, HipHt, FootLength };

inline constexpr std::array<const char*, 9> kMeasurementFieldNames{
    "Height", "CrotchHt", "Trunk", "Arm", "ForeArm", "Thigh", "KneeHt", "HipHt", "FootLength"};

constexpr const char* MeasurementFieldName(Measurement measurement) {
    return kMeasurementFieldNames[static_cast<std::size_t>(measurement)];
}
