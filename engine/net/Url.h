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

/// Why text is not a web address a request can go to: "" for an http:// or
/// https:// address with a host (letters, digits, "-", "." and "_", or an IPv6
/// address in brackets), an optional port 1-65535, and nothing in it a URL
/// cannot hold (a space, a control character, a byte outside ASCII, one of
/// "<>\"{}|\\^`"), else the reason in a few words ("it holds a space").
std::string WebAddressProblem(std::string_view url);

}  // namespace engine
