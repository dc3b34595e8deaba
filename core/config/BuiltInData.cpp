/*
 * Looks a built-in file up by exact name, scanning until the first match.
 */
#include "core/config/BuiltInData.h"

namespace Config {

std::optional<std::string_view> BuiltInText(std::string_view name) {
    for (const auto& file : detail::BuiltInFiles())
        if (file.name == name) return file.text;
    return std::nullopt;
}

}  // namespace Config
