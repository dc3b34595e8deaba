#include "engine/resources/DataRange.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Whole numbers as a designer writes them, the rest in their shortest form.
template <class F>
std::string Text(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == std::floor(value) && std::fabs(value) < F(1e15)) return DataNumberText(static_cast<long long>(value));
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string DataNumberText(double value) { return Text(value); }
std::string DataNumberText(float value) { return Text(value); }

std::string DataNumberText(long long value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

}  // namespace engine
