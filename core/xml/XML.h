#pragma once
// Records as XML text and back: the form of the progress entries and of the
// shipped data files.
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <Game xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
//     <foundProgress>true</foundProgress>
//     <boughtCars>
//       <boolean>true</boolean>
//       ...
//
// The root is named after the type's short name ("ArrayOf" + entry name for an
// array); a record element holds one child per field of its table, in table
// order. Reading starts from the type's defaults, replaces what is present and
// ignores what it does not know.
#include "core/xml/Record.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace XML {

namespace detail {
pugi::xml_node StartDocument(pugi::xml_document& doc, const std::string& rootName);
std::string DocumentText(const pugi::xml_document& doc);
/// Parses `text`; returns the root element when it is named `rootName`, else
/// an empty node with the reason in `problems`.
pugi::xml_node OpenDocument(pugi::xml_document& doc, std::string_view text, const std::string& rootName,
                            std::vector<std::string>* problems);
}  // namespace detail

/// The root element's name for a value of type V.
template <class V>
std::string RootName() {
    return detail::EntryName<V>();
}

/// The XML text of `value` serialized as V.
template <class V>
std::string Serialize(const V& value) {
    static_assert(detail::Serializable<V>, "this type has no XML form");
    pugi::xml_document doc;
    pugi::xml_node root = detail::StartDocument(doc, RootName<V>());
    detail::WriteValue(root, value);
    return detail::DocumentText(doc);
}

/// A value of type V read from `text`; nothing when the text is not XML, its
/// root is not V's or it is a nil root. Values that cannot be read are listed
/// in `problems` (when given) and leave their field at its default, or, given
/// a `fallback`, take the value of the same field there (the same entry of an
/// array, when it has one). A field the text leaves out keeps its default.
template <class V>
std::optional<V> Deserialize(std::string_view text, std::vector<std::string>* problems = nullptr,
                             const V* fallback = nullptr) {
    static_assert(detail::Serializable<V>, "this type has no XML form");
    pugi::xml_document doc;
    const std::string rootName = RootName<V>();
    pugi::xml_node root = detail::OpenDocument(doc, text, rootName, problems);
    if (!root) return std::nullopt;
    if (detail::IsNil(root)) return std::nullopt;
    V value{};
    detail::ReadValue(root, value, ReadContext{problems, rootName, fallback});
    return value;
}

}  // namespace XML
