#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// How much of a quoted text a log line shows, in characters (an escape counts
/// as the characters it is written with).
inline constexpr std::size_t kLogQuoteLength = 40;
/// For a path the player typed: shown whole as far as any real one goes.
inline constexpr std::size_t kPathQuoteLength = 240;

/// Text from outside the game (a server's answer, a file's bytes) as a log
/// line may carry it: in double quotes, on one line, its control characters,
/// quotes, backslashes and bytes that are not UTF-8 escaped (\n, \", \x07,
/// \u{2028}), and cut after kLogQuoteLength characters, the cut said with its
/// size: "12345678"... (5055 bytes). A terminal or a log reader then sees one
/// short line whatever the text held.
std::string LogQuote(std::string_view text, std::size_t length = kLogQuoteLength);

}  // namespace engine
