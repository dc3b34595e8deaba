#pragma once
// Data files damaged the ways a disk, an editor or a bad download damages
// them: every number an element holds replaced.
#include <functional>
#include <regex>
#include <string>

namespace testing_support {

using NumberDamage = std::function<std::string(const std::string&)>;

/// `text` with every number an element holds ("<x>12.5</x>") replaced by
/// `damage` of it.
inline std::string EveryNumber(const std::string& text, const NumberDamage& damage) {
    static const std::regex number(">(-?[0-9]+(\\.[0-9]+)?)<");
    std::string out;
    auto at = text.cbegin();
    for (std::sregex_iterator m(text.begin(), text.end(), number), end; m != end; ++m) {
        out.append(at, text.cbegin() + m->position(0));
        out += ">" + damage((*m)[1].str()) + "<";
        at = text.cbegin() + m->position(0) + m->length(0);
    }
    return out.append(at, text.cend());
}

struct Damage {
    const char* name;
    NumberDamage of;
};
inline const Damage kHuge{"huge", [](const std::string&) { return std::string("999999999999999999999999"); }};
inline const Damage kNegated{"negated", [](const std::string& n) { return n[0] == '-' ? n.substr(1) : "-" + n; }};
inline const Damage kNotANumber{"nan", [](const std::string&) { return std::string("nan"); }};
inline const Damage kWord{"abc", [](const std::string&) { return std::string("abc"); }};
inline const Damage kZero{"zero", [](const std::string&) { return std::string("0"); }};

}  // namespace testing_support
