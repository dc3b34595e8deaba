/*
 * Decides whether a text is a known key name by trying three forms in turn: a single character, F
 * followed by a number, and the table of named keys. It holds no state and answers only yes or no,
 * so the caller's spelling stays as it was.
 */
#include "engine/input/KeyNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Without the cast a byte above 0x7F could be negative as a char, which
               // std::tolower must not be given.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The keys of a desktop keyboard by the names SDL gives them; letters,
// digits and F1 to F24 are recognised apart.
constexpr std::array<std::string_view, 78> kNamed = {
    "Return", "Escape", "Backspace", "Tab", "Space", "-", "=", "[", "]", "\\", "#", ";", "'", "`", ",", ".", "/",
    "CapsLock", "PrintScreen", "ScrollLock", "Pause", "Insert", "Home", "PageUp", "Delete", "End", "PageDown",
    "Right", "Left", "Down", "Up", "Numlock", "Keypad /", "Keypad *", "Keypad -", "Keypad +", "Keypad Enter",
    "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9",
    "Keypad 0", "Keypad .", "Keypad =", "Application", "Menu", "Help", "Select", "Stop", "Again", "Undo", "Cut",
    "Copy", "Paste", "Find", "Mute", "VolumeUp", "VolumeDown", "Left Ctrl", "Left Shift", "Left Alt", "Left GUI",
    "Right Ctrl", "Right Shift", "Right Alt", "Right GUI", "ModeSwitch", "AC Back", "Enter", "Clear", "Power",
    "Execute", "Keypad ,"};

}  // namespace

bool IsKeyName(std::string_view name) {
    // Decided here for good, so a lone "F" is a letter and never reaches the function-key test.
    if (name.size() == 1) return std::isalnum(static_cast<unsigned char>(name[0])) != 0 ||
                                 std::any_of(kNamed.begin(), kNamed.end(), [&](auto k) { return k == name; });
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        // "F5" leaves "5", while "Find" leaves "ind" and "F05" a leading zero, so those two go on
        // to the table, which holds only "Find".
        const std::string digits(name.substr(1));
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
            digits[0] != '0') {
            // Three or more digits count as 99, so "F100" is refused and std::stoi cannot
            // overflow.
            const int n = std::stoi(digits.size() > 2 ? std::string("99") : digits);
            return n >= 1 && n <= 24;
        }
    }
    return std::any_of(kNamed.begin(), kNamed.end(), [&](auto k) { return SameLetters(k, name); });
}

}  // namespace engine
