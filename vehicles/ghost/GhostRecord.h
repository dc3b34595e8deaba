#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace grumbold {

/// The ghost record: the text the ghost recorder stores under the key
/// "<pack>_<level>_<car>". A header of eight fields (engine, turbo, armour,
/// wheels and absorber levels, the ram digits, decal + 1, colour), one
/// space, then one frame per rendered frame, each "x y angle|": x and y with
/// two decimals, the angle in whole degrees. Numbers are written with a '.'
/// whatever the machine's locale; a ',' is read as one too.
struct GhostRecord {
    struct Frame {
        float x = 0, y = 0, angle = 0;
        bool operator==(const Frame&) const = default;
    };
    /// Engine, turbo, armour, wheels, absorbers (fields 1-5), decal + 1 and colour (7, 8).
    int engine = 0, turbo = 0, body = 0, wheels = 0, absorbers = 0;
    /// Field 6: one digit per ram slot, its level + 1.
    std::string tuning = "0000";
    int paint = 0, color = 0;
    std::vector<Frame> frames;

    bool operator==(const GhostRecord&) const = default;

    /// The eight header fields joined by spaces.
    std::string Header() const;
    /// One frame's text, terminator included.
    static std::string FrameText(float x, float y, float angle);
    /// The whole stored value.
    std::string Text() const;

    /// Reads a stored value; none, with the reason in `why`, for a damaged one
    /// (a missing or unreadable field, a frame without its three numbers, no
    /// frame at all, or text after the last terminator).
    static std::optional<GhostRecord> Parse(std::string_view text, std::string* why = nullptr);

    /// The ram digits of a car's slots, one a slot (-1, not fitted, gives 0).
    static std::string TuningDigits(std::span<const int> ramSkiner);
};

}  // namespace grumbold
