/*
 * Turns C++ values into the content of pugixml elements and back, choosing the form for each type
 * at compile time. WriteValue and ReadValue pick the branch; records go through their field table,
 * whose fields call these two again, and containers and optionals do the same for what they hold,
 * so nesting is plain recursion. A ReadContext goes down with the reading and carries the problem
 * list, the path and an untyped fallback pointer, which has to be moved to the matching part at
 * each level.
 */
#pragma once
// How each supported value type is written into an element and read back.
// Included by Record.h; use XML.h and Record.h, not this file.
#include "engine/log/LogQuote.h"

#include <pugixml.hpp>

#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace XML {

struct ReadContext;

namespace detail {

// Text helpers (XmlText.cpp).
std::string FormatFloat(float value);
std::string FormatDouble(double value);
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);
bool ParseSigned(std::string_view text, long long& out);
bool ParseUnsigned(std::string_view text, unsigned long long& out);
bool ParseBool(std::string_view text, bool& out);
/// The element's name without a namespace prefix.
std::string_view LocalName(pugi::xml_node node);
bool IsNil(pugi::xml_node element);
void MarkNil(pugi::xml_node element);
std::string Capitalized(std::string_view name);
void Problem(const ReadContext& ctx, const std::string& what);
ReadContext Child(const ReadContext& ctx, std::string_view name, int index = -1);

/// The context of a part of what `ctx` reads, whose fallback is `fallback`.
inline ReadContext Part(const ReadContext& ctx, std::string_view name, int index, const void* fallback) {
    // Without a problem list Child hands back the parent's context as it is, fallback included.
    // That pointer is to the parent's type, so it must be replaced, by null if need be, before a
    // reader casts it to the part's type.
    ReadContext part = Child(ctx, name, index);
    part.fallback = fallback;
    return part;
}

template <class>
struct IsVector : std::false_type {};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {};
template <class>
struct IsStdArray : std::false_type {};
template <class X, std::size_t N>
struct IsStdArray<std::array<X, N>> : std::true_type {};
template <class>
struct IsOptional : std::false_type {};
template <class X>
struct IsOptional<std::optional<X>> : std::true_type {};

// bool is left out because it is written as true or false, and plain char because it has no XML
// form here; int8_t and uint8_t stay in and are written as numbers.
template <class V>
concept Integer = std::is_integral_v<V> && !std::is_same_v<V, bool> && !std::is_same_v<V, char>;

// Looks through containers to what they hold: std::optional<std::vector<int>> asks about the
// vector, then about int, and is accepted. A record counts without a look at its fields, since the
// Field constructor makes this check for each member.
template <class V>
constexpr bool SerializableImpl() {
    if constexpr (std::is_same_v<V, bool> || Integer<V> || std::is_same_v<V, float> || std::is_same_v<V, double> ||
                  std::is_same_v<V, std::string>)
        return true;
    else if constexpr (IsNamedEnum<V> || IsRecord<V>)
        return true;
    else if constexpr (IsOptional<V>::value || IsVector<V>::value || IsStdArray<V>::value)
        return SerializableImpl<typename V::value_type>();
    else
        return false;
}
template <class V>
concept Serializable = SerializableImpl<V>();

/// The record as its parameterless constructor makes it.
template <class T>
const T& DefaultOf() {
    // Built once, on first use, so that comparing a field with its default while writing does not
    // construct a whole record each time.
    static const T defaults{};
    return defaults;
}

/// The element name of an entry of type V in an array, and of V as a root.
template <class V>
std::string EntryName() {
    // The names serve both directions: ReadValue skips array entries named otherwise, so after a
    // change here, entries in text already written are no longer found. Names nest:
    // std::vector<std::vector<int>> gives ArrayOfArrayOfInt.
    if constexpr (std::is_same_v<V, bool>) return "boolean";
    else if constexpr (std::is_same_v<V, std::string>) return "string";
    else if constexpr (std::is_same_v<V, float>) return "float";
    else if constexpr (std::is_same_v<V, double>) return "double";
    else if constexpr (std::is_same_v<V, std::uint8_t>) return "unsignedByte";
    else if constexpr (std::is_same_v<V, std::int8_t>) return "byte";
    else if constexpr (std::is_same_v<V, std::int16_t>) return "short";
    else if constexpr (std::is_same_v<V, std::uint16_t>) return "unsignedShort";
    else if constexpr (std::is_same_v<V, std::int32_t>) return "int";
    else if constexpr (std::is_same_v<V, std::uint32_t>) return "unsignedInt";
    else if constexpr (std::is_same_v<V, std::int64_t> || std::is_same_v<V, long long>) return "long";
    else if constexpr (std::is_same_v<V, std::uint64_t> || std::is_same_v<V, unsigned long long>) return "unsignedLong";
    else if constexpr (IsNamedEnum<V>) return XmlEnum(V{}).typeName;
    else if constexpr (IsRecord<V>) return V::Fields().shortName();
    else if constexpr (IsOptional<V>::value) return EntryName<typename V::value_type>();
    else if constexpr (IsVector<V>::value || IsStdArray<V>::value)
        return "ArrayOf" + Capitalized(EntryName<typename V::value_type>());
}

/// Whether a field holding `value` is left out of its record: an absent
/// optional, and an empty string whose record default is empty too (a string
/// that defaults to something else is written even when empty, so that it
/// reads back empty).
template <class V>
bool Omitted(const V& value, const V& defaultValue) {
    // Numbers, records and containers are written even at their default. An empty vector thus
    // leaves an empty element, which on reading clears a vector that has entries by default.
    if constexpr (std::is_same_v<V, std::string>) return value.empty() && defaultValue.empty();
    else if constexpr (IsOptional<V>::value) return !value.has_value();
    else return false;
}

// Declared ahead because WriteEntries and ReadEntry call these for nested values before the
// definitions appear.
template <class V>
void WriteValue(pugi::xml_node element, const V& value);
template <class V>
void ReadValue(pugi::xml_node element, V& value, const ReadContext& ctx);

template <class R>
void WriteRecord(pugi::xml_node element, const R& record) {
    for (const auto& field : R::Fields().fields()) field.Write(element, record);
}

template <class R>
void ReadRecord(pugi::xml_node element, R& record, const ReadContext& ctx) {
    const auto& fields = R::Fields().fields();
    // Elements normally come in table order: look from the last match onwards.
    std::size_t next = 0;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = LocalName(child);
        // The search wraps round: with five fields and next at 3 it tries 3, 4, 0, 1, 2, so any
        // order is read and table order matches at the first try. An unknown name is passed over;
        // a repeated element is read again into the same field.
        for (std::size_t k = 0; k < fields.size(); ++k) {
            std::size_t i = (next + k) % fields.size();
            if (name == fields[i].name()) {
                const void* fallback = ctx.fallback ? fields[i].Address(*static_cast<const R*>(ctx.fallback)) : nullptr;
                fields[i].Read(child, record, Part(ctx, name, -1, fallback));
                next = i + 1;
                break;
            }
        }
    }
}

template <class V>
void WriteEntries(pugi::xml_node element, const V& container) {
    const std::string entry = EntryName<typename V::value_type>();
    for (const auto& item : container) {
        typename V::value_type copy = item;  // std::vector<bool> hands out proxies
        // An empty optional still gets its element, marked nil, so that the entries after it keep
        // their index when read back.
        WriteValue(element.append_child(entry.c_str()), copy);
    }
}

template <class V>
void WriteValue(pugi::xml_node element, const V& value) {
    if constexpr (std::is_same_v<V, bool>) {
        element.text().set(value ? "true" : "false");
    } else if constexpr (Integer<V>) {
        // Widened first so that small types are written as numbers: a uint8_t of 65 gives 65, not
        // the letter A.
        if constexpr (std::is_signed_v<V>) element.text().set(std::to_string(static_cast<long long>(value)).c_str());
        else element.text().set(std::to_string(static_cast<unsigned long long>(value)).c_str());
    } else if constexpr (std::is_same_v<V, float>) {
        element.text().set(FormatFloat(value).c_str());
    } else if constexpr (std::is_same_v<V, double>) {
        element.text().set(FormatDouble(value).c_str());
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!value.empty()) element.text().set(value.c_str());
    } else if constexpr (IsNamedEnum<V>) {
        if (const char* name = XmlEnum(value).NameOf(value)) element.text().set(name);
        else element.text().set(std::to_string(static_cast<long long>(value)).c_str());
    } else if constexpr (IsRecord<V>) {
        WriteRecord(element, value);
    } else if constexpr (IsOptional<V>::value) {
        // The held value goes into the element without a wrapper, so an optional int of 5 looks
        // just like an int of 5. The nil mark serves array entries and roots, as Omitted drops an
        // empty optional field earlier.
        if (value) WriteValue(element, *value);
        else MarkNil(element);
    } else if constexpr (IsVector<V>::value || IsStdArray<V>::value) {
        WriteEntries(element, value);
    }
}

template <class V>
void ReadScalar(pugi::xml_node element, V& value, const ReadContext& ctx);

/// A value that could not be read: the fallback's when there is one.
template <class V>
void Unread(V& value, const ReadContext& ctx, const std::string& what) {
    // With no fallback the value stays as the caller prepared it: the record's default for a
    // field, X{} for an array entry. The cast relies on ctx.fallback pointing to a V.
    if (ctx.fallback) value = *static_cast<const V*>(ctx.fallback);
    Problem(ctx, what);
}

template <class V>
void ReadScalar(pugi::xml_node element, V& value, const ReadContext& ctx) {
    // An element without text gives an empty string, which the bool and number parsers refuse, so
    // an empty number element counts as unread, not as 0.
    std::string_view text = element.child_value();
    if constexpr (std::is_same_v<V, bool>) {
        if (!ParseBool(text, value)) Unread(value, ctx, engine::LogQuote(text) + " is not true or false");
    } else if constexpr (Integer<V>) {
        bool ok;
        if constexpr (std::is_signed_v<V>) {
            long long n = 0;
            // Parsing into the widest type makes the range test possible: for an int8_t the text
            // "200" parses but exceeds 127, so value is not touched and Unread decides.
            ok = ParseSigned(text, n) && n >= std::numeric_limits<V>::min() && n <= std::numeric_limits<V>::max();
            if (ok) value = static_cast<V>(n);
        } else {
            unsigned long long n = 0;
            ok = ParseUnsigned(text, n) && n <= std::numeric_limits<V>::max();
            if (ok) value = static_cast<V>(n);
        }
        if (!ok) Unread(value, ctx, engine::LogQuote(text) + " is not a whole number in range");
    } else if constexpr (std::is_same_v<V, float>) {
        if (!ParseFloat(text, value)) Unread(value, ctx, engine::LogQuote(text) + " is not a number");
    } else if constexpr (std::is_same_v<V, double>) {
        if (!ParseDouble(text, value)) Unread(value, ctx, engine::LogQuote(text) + " is not a number");
    } else if constexpr (IsNamedEnum<V>) {
        // The cast to unsigned char matters for bytes above 127, which isspace must not get as
        // negative numbers.
        std::string trimmed(text);
        while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.pop_back();
        while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front()))) trimmed.erase(0, 1);
        if (auto v = XmlEnum(value).ValueOf(trimmed)) value = *v;
        else Unread(value, ctx, engine::LogQuote(trimmed) + " is not a " + XmlEnum(value).typeName);
    }
}

template <class X>
void ReadEntry(pugi::xml_node element, X& out, const ReadContext& ctx) {
    // A nil entry is an empty slot; for a plain value type it is the default.
    if (IsNil(element)) {
        // Nil is an answer, not a failed read, so the fallback is not consulted and no problem is
        // reported.
        out = X{};
        return;
    }
    ReadValue(element, out, ctx);
}

template <class V>
void ReadValue(pugi::xml_node element, V& value, const ReadContext& ctx) {
    if constexpr (std::is_same_v<V, std::string>) {
        value = element.child_value();
    } else if constexpr (IsRecord<V>) {
        ReadRecord(element, value, ctx);
    } else if constexpr (IsOptional<V>::value) {
        if (IsNil(element)) {
            value.reset();
            return;
        }
        using X = typename V::value_type;
        // Starts from X's own defaults, not from what the optional held, so fields missing in a
        // nested record do not keep earlier values.
        X inner{};
        const auto* fallback = static_cast<const V*>(ctx.fallback);
        ReadContext innerCtx = ctx;
        // Steps from the optional to the value inside it, since the inner reader casts to X; an
        // empty fallback optional has nothing to offer and becomes null.
        innerCtx.fallback = fallback && fallback->has_value() ? &**fallback : nullptr;
        ReadValue(element, inner, innerCtx);
        value = std::move(inner);
    } else if constexpr (IsVector<V>::value || IsStdArray<V>::value) {
        using X = typename V::value_type;
        const std::string entry = EntryName<X>();
        std::size_t index = 0;
        if constexpr (IsVector<V>::value) value.clear();
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            // Elements of another name do not advance index, so paths and fallback places count
            // real entries only.
            if (child.type() != pugi::node_element || LocalName(child) != entry) continue;
            X item{};
            // The fallback's entry at the same place (a std::vector<bool>
            // has no entries to point at).
            const void* fallback = nullptr;
            if constexpr (!std::is_same_v<X, bool>) {
                const auto* all = static_cast<const V*>(ctx.fallback);
                // Text with more entries than the fallback is normal: with three there, the
                // entries at index 3 and up get none.
                if (all && index < all->size()) fallback = &(*all)[index];
            }
            ReadEntry(child, item, Part(ctx, entry, static_cast<int>(index), fallback));
            if constexpr (IsVector<V>::value) {
                value.push_back(std::move(item));
            } else {
                // In a std::array of three, a fourth entry has index 3: it is read, not stored,
                // and ends the loop. With only two entries, the third place keeps what it held.
                if (index >= value.size()) break;  // a fixed array keeps its length
                value[index] = std::move(item);
            }
            ++index;
        }
    } else {
        ReadScalar(element, value, ctx);
    }
}

}  // namespace detail
}  // namespace XML
