/*
 * Counts and cuts UTF-8 text by taking each byte that is not a continuation byte as the start of a
 * character; the text is not validated.
 */
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Continuation bytes have 10 as their top two bits.
bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += !Continues(c);
    return n;
}

void TruncateUtf8(std::string& text, std::size_t maxCharacters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Continues(text[i])) continue;
        // With a limit of 2 the cut falls at the third character's first byte.
        if (seen++ == maxCharacters) {
            text.resize(i);
            return;
        }
    }
}

void PopUtf8(std::string& text) {
    while (!text.empty()) {
        const char c = text.back();
        text.pop_back();
        if (!Continues(c)) break;  // stop after the character's first byte
    }
}

}  // namespace engine
