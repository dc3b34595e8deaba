/*
 * Turns dates into text and back by walking a format string from left to right. Both directions
 * ask TokenAt whether a date part starts at the current position; whatever is not a token is a
 * literal character, written as it is or required to match exactly.
 */
#include "core/progress/ProgressDates.h"

#include <cstdio>

namespace ProgressDates {
namespace {

struct Token {
    std::string_view text;
    int engine::DateTime::*field;
    int digits;
};

// Matching is case-sensitive: "MM" is the month and "mm" the minute. No token is the start of
// another, so their order does not matter.
const Token kTokens[] = {
    {"yyyy", &engine::DateTime::year, 4},   {"MM", &engine::DateTime::month, 2},
    {"dd", &engine::DateTime::day, 2},      {"HH", &engine::DateTime::hour, 2},
    {"mm", &engine::DateTime::minute, 2},   {"ss", &engine::DateTime::second, 2},
    {"fff", &engine::DateTime::millisecond, 3},
};

const Token* TokenAt(std::string_view format, std::size_t pos) {
    for (const auto& t : kTokens)
        if (format.substr(pos, t.text.size()) == t.text) return &t;
    return nullptr;
}

}  // namespace

std::string Format(const engine::DateTime& date, std::string_view format) {
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        if (const Token* t = TokenAt(format, i)) {
            char buf[16];
            // The width is a minimum: month 7 becomes "07", but a five-digit year is written in
            // full, and Parse would then reject it.
            std::snprintf(buf, sizeof buf, "%0*d", t->digits, date.*(t->field));
            out += buf;
            i += t->text.size();
        } else {
            out += format[i++];
        }
    }
    return out;
}

std::optional<engine::DateTime> Parse(std::string_view text, std::string_view format) {
    engine::DateTime date;
    std::size_t at = 0;
    for (std::size_t i = 0; i < format.size();) {
        if (const Token* t = TokenAt(format, i)) {
            // Checked before the digits are read. Parts have a fixed width, so "7/4/2024" fails
            // against "MM/dd/yyyy" at the first slash.
            if (at + t->digits > text.size()) return std::nullopt;
            int value = 0;
            for (int d = 0; d < t->digits; ++d) {
                char c = text[at + d];
                if (c < '0' || c > '9') return std::nullopt;
                value = value * 10 + (c - '0');
            }
            date.*(t->field) = value;
            at += t->digits;
            i += t->text.size();
        } else {
            if (at >= text.size() || text[at] != format[i]) return std::nullopt;
            ++at;
            ++i;
        }
    }
    // Left-over text is a mismatch too, and Valid() has the last word on the parts taken together.
    if (at != text.size() || !date.Valid()) return std::nullopt;
    return date;
}

}  // namespace ProgressDates
