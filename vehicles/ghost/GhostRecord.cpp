/*
 * Converts a ghost record to and from its stored text. Text joins the header and the frames, while
 * Parse splits at the bars, then at the spaces, and checks each field before it keeps a frame.
 * Reading is all or nothing: the first bad field ends it with no record and a reason. Writing
 * rounds positions and angles, so a record read back can differ slightly from the poses that were
 * recorded.
 */
#include "vehicles/ghost/GhostRecord.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace grumbold {

namespace {

/// Writes v with that many decimals at `at` (room for 64 characters); returns its end.
char* WriteFixed(char* at, float v, int decimals) {
    // The largest float has 39 digits before the point, so sign, point and two decimals still fit
    // in 64 characters.
    const char* end = std::to_chars(at, at + 64, v, std::chars_format::fixed, decimals).ptr;
    // "-0.00" and "-0" read back the same; keep the plain form.
    const std::string_view s(at, static_cast<std::size_t>(end - at));
    // For example, -0.004 is written as "-0.00" and loses its sign, while "-0.01" keeps it because
    // of the 1.
    if (s.find_first_not_of("-0.") == std::string_view::npos && !s.empty() && s[0] == '-') {
        std::memmove(at, at + 1, s.size() - 1);
        --end;
    }
    return at + (end - at);
}

// Gives one piece more than there are separators, so "a|b|" yields "a", "b" and an empty piece.
// The pieces are views into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

/// The fields of an element, empty ones (doubled spaces) skipped.
std::vector<std::string_view> Fields(std::string_view element) {
    std::vector<std::string_view> out;
    for (auto f : Split(element, ' '))
        if (!f.empty()) out.push_back(f);
    return out;
}

std::optional<int> ReadInt(std::string_view s) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole field must be consumed: "12x" stops at the x and is refused, as are an empty field
    // and a number too large for int.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> ReadFloat(std::string_view s) {
    std::string t(s);
    for (char& c : t)
        if (c == ',') c = '.';
    // std::from_chars accepts a minus sign but no plus sign.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    float v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
    // The fixed format stops at an exponent, so "1e5" fails the end check; "inf" and "nan" do
    // parse and need the finite check.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

}  // namespace

std::string GhostRecord::TuningDigits(std::span<const int> ramSkiner) {
    std::string s;
    // A level from -1 to 8 gives one digit, so {-1, 0, 2, -1} becomes "0130".
    for (int level : ramSkiner) s += std::to_string(level + 1);
    return s;
}

std::string GhostRecord::Header() const {
    return std::to_string(engine) + " " + std::to_string(turbo) + " " + std::to_string(body) + " " +
           std::to_string(wheels) + " " + std::to_string(absorbers) + " " + tuning + " " + std::to_string(paint) +
           " " + std::to_string(color);
}

std::string GhostRecord::FrameText(float x, float y, float angle) {
    // Within one turn; 360 itself is a whole turn as written (359.7 rounds to it).
    float a = angle;
    // fmod keeps the sign of the angle: -450 becomes -90 here, and the next line lifts it to 270.
    if (a < 0 || a > 360.0f) a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Written once a frame while recording: into one buffer, made a string once.
    char buf[3 * 64 + 3];
    char* at = WriteFixed(buf, x, 2);
    *at++ = ' ';
    at = WriteFixed(at, y, 2);
    *at++ = ' ';
    at = WriteFixed(at, a, 0);
    *at++ = '|';
    return std::string(buf, at);
}

std::string GhostRecord::Text() const {
    // No bar follows the header, so it shares the first element with the first frame.
    std::string s = Header() + " ";
    for (const auto& f : frames) s += FrameText(f.x, f.y, f.angle);
    return s;
}

std::optional<GhostRecord> GhostRecord::Parse(std::string_view text, std::string* why) {
    GhostRecord r;
    const auto elements = Split(text, '|');
    // The value ends with a terminator: its last element is empty.
    if (elements.size() < 2) {
        Fail(why, "it holds no frame");
        return std::nullopt;
    }
    if (!Fields(elements.back()).empty()) {
        Fail(why, "it does not end with a whole frame");
        return std::nullopt;
    }
    // Stops before the last element, which was checked above to hold nothing.
    for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
        auto fields = Fields(elements[i]);
        std::size_t first = 0;
        if (i == 0) {
            // Eight header fields plus the first frame's x, y and angle.
            if (fields.size() != 11) {
                Fail(why, "its first frame has " + std::to_string(fields.size()) + " fields, not 11");
                return std::nullopt;
            }
            int* ints[] = {&r.engine, &r.turbo, &r.body, &r.wheels, &r.absorbers};
            for (std::size_t k = 0; k < 5; ++k) {
                auto v = ReadInt(fields[k]);
                if (!v) {
                    Fail(why, "header field " + std::to_string(k + 1) + " is not a whole number");
                    return std::nullopt;
                }
                *ints[k] = *v;
            }
            // GhostTape::Load turns each character into a level by subtracting '0' and 1, which
            // only works for digits.
            if (fields[5].find_first_not_of("0123456789") != std::string_view::npos) {
                Fail(why, "its ram digits are not digits");
                return std::nullopt;
            }
            r.tuning = std::string(fields[5]);
            auto paint = ReadInt(fields[6]);
            auto color = ReadInt(fields[7]);
            if (!paint || !color) {
                Fail(why, "its decal or colour is not a whole number");
                return std::nullopt;
            }
            r.paint = *paint;
            r.color = *color;
            first = 8;
        } else if (fields.size() != 3) {
            Fail(why, "frame " + std::to_string(i) + " has " + std::to_string(fields.size()) + " fields, not 3");
            return std::nullopt;
        }
        auto x = ReadFloat(fields[first]);
        auto y = ReadFloat(fields[first + 1]);
        auto a = ReadFloat(fields[first + 2]);
        if (!x || !y || !a) {
            Fail(why, "frame " + std::to_string(i) + " is not three numbers");
            return std::nullopt;
        }
        r.frames.push_back({*x, *y, *a});
    }
    return r;
}

}  // namespace grumbold
