#pragma once
// Numbers from data files held to what the game can use. A record states the
// range of every count, size and physical value it reads in one table; a
// value outside takes the shipped value of the same field when the row names
// one (and it is inside), else the nearer end of its range, and the loader
// reports it in one line naming the field, the value found and the value used.
//
//   engine::HoldToRanges<float>({
//       {"_rockets/MaxValue", r.MaxValue, 0, 500, &shipped.MaxValue},  // rockets made for the car at its start
//       {"_suspansion/Frequency", s.Frequency, 0.5f, 25},
//   }, report);
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

/// One number of a record and the range the game can use it in.
template <class V>
struct DataRange {
    const char* field;  ///< where it is in the record: "_rockets/MaxValue"
    V& value;
    V lo, hi;
    const V* shipped = nullptr;  ///< the same field of the shipped record, when there is one
};

/// A number as the report lines write it: "25", "0.45", "1e+24", "NaN".
std::string DataNumberText(double value);
std::string DataNumberText(float value);
std::string DataNumberText(long long value);

template <class V>
std::string DataNumberText(V value) requires std::is_integral_v<V> {
    return DataNumberText(static_cast<long long>(value));
}

/// `value` brought into [lo, hi]: `shipped` when given and inside, else the
/// nearer end (a NaN's is lo). When it had to be, `report` gets "FIELD VALUE
/// is outside LO..HI; USED is used" ("the shipped USED" for the shipped
/// value). True when it was in range. `shipped` may point at `value` itself.
template <class V>
bool HoldToRange(std::string_view field, V& value, V lo, V hi, std::vector<std::string>& report,
                 const V* shipped = nullptr) {
    if (value >= lo && value <= hi) return true;
    const bool useShipped = shipped && *shipped >= lo && *shipped <= hi;
    const V used = useShipped ? *shipped : value > hi ? hi : lo;  // a NaN compares false both ways
    report.push_back(std::string(field) + " " + DataNumberText(value) + " is outside " + DataNumberText(lo) + ".." +
                     DataNumberText(hi) + "; " + (useShipped ? "the shipped " : "") + DataNumberText(used) +
                     " is used");
    value = used;
    return false;
}

/// HoldToRange for every row of a record's table.
template <class V>
void HoldToRanges(std::initializer_list<DataRange<V>> ranges, std::vector<std::string>& report) {
    for (const auto& r : ranges) HoldToRange(r.field, r.value, r.lo, r.hi, report, r.shipped);
}

}  // namespace engine
