/*
 * Does the text work under the XML templates: numbers and bools to and from text, nil marks,
 * problem paths, and the start and end of a document. The parsers trim white space and accept a
 * text only when all the rest of it is used up. Writing runs from StartDocument through the
 * templates to DocumentText; reading begins with OpenDocument, whose empty node means there is
 * nothing to read. The caller owns the document, and the nodes and names returned here are valid
 * only while it lives.
 */
#include "core/xml/XML.h"
#include "engine/log/LogQuote.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>
#include <sstream>

namespace XML::detail {
namespace {

constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

/// A file's element name as a problem line shows it: <Name>, or quoted and
/// cut short when it is long or odd (the name is the file's, not the game's).
std::string ElementName(std::string_view name) {
    // Exactly two characters more means that only the quotes were added: Game grows from 4 to 6
    // and is shown as <Game>.
    const std::string quoted = engine::LogQuote(name);
    if (quoted.size() == name.size() + 2) return "<" + std::string(name) + ">";
    return quoted;
}

// The result is a view into the caller's text, not a copy. Only XML's four white space characters
// are cut, whatever the locale.
std::string_view Trimmed(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

template <class F>
bool ParseReal(std::string_view text, F& out) {
    text = Trimmed(text);
    if (text == "INF" || text == "+INF" || text == "Infinity") {
        out = std::numeric_limits<F>::infinity();
        return true;
    }
    if (text == "-INF" || text == "-Infinity") {
        out = -std::numeric_limits<F>::infinity();
        return true;
    }
    if (text == "NaN") {
        out = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // from_chars would itself accept words such as "inf" or "nan"; testing the first character
    // keeps them out, so only the spellings above count.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-' ||
                          text.front() == '.'))
        return false;
    F value{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // "1.5x" stops before the x and "1e999" is out of range; both are refused, and out keeps its
    // old value because the parsing went into a local.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

// Shortest digits that read back the same value, laid out as the invariant
// culture does: plain decimals, with an exponent ("1E+20", "1E-05") only for
// very large or very small magnitudes.
template <class F>
std::string FormatReal(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // The sign of a negative zero is kept, and ParseReal reads "-0" back as such.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buf[64];
    // Scientific form always has one digit before the point, so digits and exponent are easy to
    // split: 1234.5 gives 1.2345e+03, hence digits 12345 and exponent 3.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
    const bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    auto e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    // from_chars takes a minus sign but no plus, so "+03" is read from the 0 and "-05" from its
    // sign.
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    // A float of 1234567 has exponent 6 and stays plain, while 10000000 has 7 and becomes 1E+07; a
    // double changes over at 1E+15.
    constexpr int kPlainUpTo = std::is_same_v<F, float> ? 7 : 15;
    std::string out = negative ? "-" : "";
    if (exponent < -4 || exponent >= kPlainUpTo) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
        return out + exp;
    }
    // For 0.05 the exponent is -2, so one zero goes between "0." and the digit 5.
    if (exponent < 0) return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    const size_t intDigits = static_cast<size_t>(exponent) + 1;
    // 1200 has digits 12 and four integer places, so two zeros are added; 1234.5 has five digits
    // and is split after the fourth.
    if (digits.size() <= intDigits) return out + digits + std::string(intDigits - digits.size(), '0');
    return out + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    // pugixml may deliver the document in several pieces, so each is appended.
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

std::string FormatFloat(float value) { return FormatReal(value); }
std::string FormatDouble(double value) { return FormatReal(value); }
bool ParseFloat(std::string_view text, float& out) { return ParseReal(text, out); }
bool ParseDouble(std::string_view text, double& out) { return ParseReal(text, out); }

// May change out even when it returns false: "12x" stores 12, then fails on the x. Pass a local
// and use it only after true.
bool ParseSigned(std::string_view text, long long& out) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ParseUnsigned(std::string_view text, unsigned long long& out) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Refused before parsing, so a negative number cannot turn into a huge one; even "-0" fails.
    if (!text.empty() && text.front() == '-') return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// The spelling is exact: "True" is refused, and out then stays as it was.
bool ParseBool(std::string_view text, bool& out) {
    text = Trimmed(text);
    if (text == "true" || text == "1") out = true;
    else if (text == "false" || text == "0") out = false;
    else return false;
    return true;
}

std::string_view LocalName(pugi::xml_node node) {
    std::string_view name = node.name();
    if (auto colon = name.find(':'); colon != std::string_view::npos) name.remove_prefix(colon + 1);
    return name;
}

bool IsNil(pugi::xml_node element) {
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        std::string_view name = a.name();
        auto colon = name.find(':');
        // Any prefix will do, but there must be one: a plain nil attribute does not count. The
        // first match decides, and a value that is not a bool means not nil.
        if (colon == std::string_view::npos || name.substr(colon + 1) != "nil") continue;
        bool nil = false;
        return ParseBool(a.value(), nil) && nil;
    }
    return false;
}

// The xsi prefix is bound by StartDocument on the root, so the element must belong to a document
// begun there.
void MarkNil(pugi::xml_node element) { element.append_attribute("xsi:nil") = "true"; }

std::string Capitalized(std::string_view name) {
    std::string out(name);
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

void Problem(const ReadContext& ctx, const std::string& what) { ctx.Problem(what); }

ReadContext Child(const ReadContext& ctx, std::string_view name, int index) {
    if (!ctx.problems) return ctx;  // nobody listens: skip building paths
    // Paths grow as in Game/boughtCars/boolean[2]. The new context has no fallback; Part sets it.
    ReadContext child{ctx.problems, ctx.path};
    child.path += '/';
    child.path += name;
    if (index >= 0) child.path += "[" + std::to_string(index) + "]";
    return child;
}

pugi::xml_node StartDocument(pugi::xml_document& doc, const std::string& rootName) {
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child(rootName.c_str());
    root.append_attribute("xmlns:xsi") = kXsiNamespace;
    return root;
}

std::string DocumentText(const pugi::xml_document& doc) {
    StringWriter writer;
    // StartDocument has already put a declaration into the tree; the flag only concerns the one
    // pugixml would add by itself.
    doc.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    // A reader turns a raw carriage return into a line feed; as a character
    // reference it survives. The layout itself never holds one.
    if (writer.text.find('\r') == std::string::npos) return writer.text;
    std::string text;
    // Each replacement adds four characters, so the spare 16 cover four carriage returns before
    // the string has to grow.
    text.reserve(writer.text.size() + 16);
    for (char c : writer.text) {
        if (c == '\r') text += "&#13;";
        else text += c;
    }
    return text;
}

pugi::xml_node OpenDocument(pugi::xml_document& doc, std::string_view text, const std::string& rootName,
                            std::vector<std::string>* problems) {
    // The extra flag keeps white space that is an element's only content, so a string of blanks
    // survives, while the indentation between elements is dropped. load_buffer copies the text, so
    // the view may end before the document.
    auto result = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) {
        if (problems) problems->push_back(std::string("not XML: ") + result.description() + " at offset " +
                                          std::to_string(result.offset));
        return {};
    }
    pugi::xml_node root = doc.document_element();
    if (!root || LocalName(root) != rootName) {
        if (problems)
            problems->push_back("root element is " + ElementName(root ? root.name() : "") + ", not <" + rootName + ">");
        return {};
    }
    return root;
}

}  // namespace XML::detail
