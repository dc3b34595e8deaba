#pragma once
#include <string>

/// A number as the shortest text that reads back to the same value, in the
/// invariant culture's general form: plain digits while the exponent is
/// above -5 and below the type's precision (15 digits, or 7 for a float),
/// else scientific ("1.5E-05", "-1E+16").
std::string GeneralNumberText(double value, bool singlePrecision = false);
