// Angle helpers shared by the fit, the drawing and the frame geometry.
// The arc functions are built from the arctangent; at exactly +-1 IEEE division gives +-infinity and the
// arctangent its limit, so ArcSin(+-1) = +-Pi/2 and ArcCos(1) = 0, ArcCos(-1) = Pi. Beyond +-1 they give NaN,
// which callers test for.
#pragma once

#include <cmath>

inline double Pi() {
    return 4.0 * std::atan(1.0);
}
inline double Degrees(double x) {
    return x * 180.0 / Pi();
}
inline double Radians(double x) {
    return Pi() * x / 180.0;
}
inline double ArcSin(double x) {
    return std::atan(x / std::sqrt(1.0 - x * x));
}
inline double ArcCos(double x) {
    return Pi() / 2.0 - std::atan(x / std::sqrt(1.0 - x * x));
}
inline double Cot(double x) {
    return 1.0 / std::tan(x);
}
