#include "engine/net/Url.h"

#include <curl/curl.h>

namespace engine {

std::string EscapeURL(std::string_view text) {
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) return {};
    std::string out;
    // libcurl writes a space as %20; links of the game's form carry "+".
    for (const char* p = escaped; *p; ++p) {
        if (p[0] == '%' && p[1] == '2' && p[2] == '0') {
            out += '+';
            p += 2;
        } else {
            out += *p;
        }
    }
    curl_free(escaped);
    return out;
}

}  // namespace engine
