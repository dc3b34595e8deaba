/*
 * Turns text into link form and judges addresses before a request goes out. EscapeURL and
 * MayCarryAccount lean on libcurl and free the strings and handles it gives them.
 * WebAddressProblem reads the raw text instead, so that it can name a reason: it checks scheme,
 * characters, host and port in that order and returns the first failure. The functions share no
 * state.
 */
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
        // A percent sign in the input has itself become %25, so %20 here can only stand for a
        // space: "a b" gives "a+b", while a literal "%20" gives "%2520".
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

// Gives the part in lower case, so that callers can compare with ==. A part that cannot be had
// comes back empty and matches nothing they look for.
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
            // Tested at each digit, which also keeps a long run of digits from overflowing value.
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
    // Without flags libcurl does not guess a missing scheme, so "localhost/x" fails here and ok
    // stays false.
    if (curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        const std::string scheme = Part(parsed, CURLUPART_SCHEME);
        ok = scheme == "https" || (scheme == "http" && IsLoopbackHost(Part(parsed, CURLUPART_HOST)));
    }
    curl_url_cleanup(parsed);
    return ok;
}

std::string WebAddressProblem(std::string_view url) {
    const auto sep = url.find("://");
    std::string scheme(url.substr(0, sep == std::string_view::npos ? 0 : sep));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (sep == std::string_view::npos || (scheme != "http" && scheme != "https"))
        return "its scheme is not http or https";
    for (unsigned char c : url) {
        if (c == ' ') return "it holds a space";
        if (c < 0x20 || c == 0x7F) return "it holds a control character";
        if (c > 0x7F) return "it holds a byte outside ASCII (a URL carries those percent-encoded)";
        if (std::string_view("<>\"{}|\\^`").find(static_cast<char>(c)) != std::string_view::npos)
            return std::string("it holds \"") + static_cast<char>(c) + "\", which a URL cannot";
    }
    std::string_view authority = url.substr(sep + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // User info may hold a colon of its own, so it goes before the port is looked for:
    // "name:word@host:80" leaves "host:80".
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority, port;
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        if (close == std::string_view::npos || close == 1) return "its host is not an IPv6 address in brackets";
        for (char c : host.substr(1, close - 1))
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
                return "its host is not an IPv6 address in brackets";
        // For "[::1]:8080" close is 4, so port becomes ":8080" and host "[::1]". Port keeps its
        // colon in both branches, which tells "host:" (refused below) from a host without a port.
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
        if (!port.empty() && port.front() != ':') return "its host is not an IPv6 address in brackets";
    } else if (auto colon = host.find(':'); colon != std::string_view::npos) {
        port = host.substr(colon);
        host = host.substr(0, colon);
    }
    if (host.empty()) return "it names no host";
    for (char c : host)
        if (host.front() != '[' && !std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_')
            return "its host is not a host name";
    if (!port.empty()) {
        port.remove_prefix(1);  // the colon
        long value = 0;
        // Five digits at most keep value within 99999, so it cannot overflow before the range
        // test.
        bool digits = !port.empty() && port.size() <= 5;
        for (char c : port) {
            digits = digits && c >= '0' && c <= '9';
            if (digits) value = value * 10 + (c - '0');
        }
        if (!digits || value < 1 || value > 65535) return "its port is not a number from 1 to 65535";
    }
    return "";
}

}  // namespace engine
