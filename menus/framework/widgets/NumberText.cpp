/*
 * Writes a number by taking the shortest scientific form from to_chars, splitting it into sign,
 * digits and exponent, and setting these out again as plain or scientific text. Not-a-number, the
 * infinities and zero are answered first, since they have no such digits and exponent.
 */
#include "menus/framework/widgets/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

std::string GeneralNumberText(double value, bool singlePrecision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-\u221E" : "\u221E";
    // Negative zero compares equal too, so it loses its sign.
    if (value == 0) return "0";
    char buf[64];
    // The cast matters: the shortest digits for a float are fewer than for the same value held as
    // a double.
    auto result = singlePrecision
                      ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value), std::chars_format::scientific)
                      : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, result.ptr);
    std::string sign;
    if (sci[0] == '-') {
        sign = "-";
        sci.erase(0, 1);
    }
    const auto e = sci.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const int precision = singlePrecision ? 7 : 15;

    if (exponent > -5 && exponent < precision) {
        std::string out;
        if (exponent >= 0) {
            const auto intDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intDigits) {
                // 1200 has digits "12" and exponent 3, so two zeros fill up the four integer
                // places.
                out = digits + std::string(intDigits - digits.size(), '0');
            } else {
                // 12.5 has digits "125" and exponent 1, so the point goes after the second digit.
                out = digits.substr(0, intDigits) + "." + digits.substr(intDigits);
            }
        } else {
            // 0.00015 has exponent -4, so three zeros stand between the point and "15".
            out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
        return sign + out;
    }
    std::string out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    // The exponent has at least two digits: 5 is written "05", while 16 stays as it is.
    if (magnitude < 10) out += "0";
    out += std::to_string(magnitude);
    return sign + out;
}
