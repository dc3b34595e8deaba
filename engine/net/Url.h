#pragma once
#include <string>
#include <string_view>

namespace engine {

/// Percent-encodes text for a link: UTF-8 bytes, letters, digits and "-_.~"
/// kept, spaces as "+", everything else as %XX (upper-case hex).
std::string EscapeURL(std::string_view text);

}  // namespace engine
