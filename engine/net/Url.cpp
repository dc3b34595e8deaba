#include "engine/net/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <string>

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

namespace {

std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string out = text;
    curl_free(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // A dotted IPv4 address whose first part is 127.
    int parts = 0, value = -1, first = -1;
    for (char c : host + ".") {
        if (c == '.') {
            if (value < 0 || value > 255) return false;
            if (parts++ == 0) first = value;
            value = -1;
        } else if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    return parts == 4 && first == 127;
}

}  // namespace

bool MayCarryAccount(std::string_view url) {
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    const std::string text(url);
    bool ok = false;
    if (curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        const std::string scheme = Part(parsed, CURLUPART_SCHEME);
        ok = scheme == "https" || (scheme == "http" && IsLoopbackHost(Part(parsed, CURLUPART_HOST)));
    }
    curl_url_cleanup(parsed);
    return ok;
}

}  // namespace engine
