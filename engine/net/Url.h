#pragma once
#include <string>
#include <string_view>

namespace engine {

/// Percent-encodes text for a link: UTF-8 bytes, letters, digits and "-_.~"
/// kept, spaces as "+", everything else as %XX (upper-case hex).
std::string EscapeURL(std::string_view text);

/// Whether an account may travel with a request to this address: HTTPS, or
/// plain HTTP to this machine (127.0.0.0/8, ::1, "localhost"), the tests'
/// servers. Anything else, or text that is not an address, is refused.
bool MayCarryAccount(std::string_view url);

}  // namespace engine
