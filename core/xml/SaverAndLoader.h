#pragma once
// One record of a container record as XML text, and back: the first field of
// the container's table whose declared type is exactly V.
#include "core/xml/XML.h"

#include <string>
#include <string_view>

namespace SaverAndLoader {

/// The XML text of the container's first field of type V; "" when it has none.
template <class V, class C>
std::string Save(const C& container) {
    for (const auto& f : C::Fields().fields())
        if (f.memberType() == typeid(V)) return XML::Serialize(*static_cast<const V*>(f.Address(container)));
    return "";
}

/// Reads the text as V into the container's first field of type V. Nothing
/// for an empty text, a container without such a field, or text that is not a V.
template <class V, class C>
void Load(C& container, std::string_view text) {
    if (text.empty()) return;
    for (const auto& f : C::Fields().fields()) {
        if (f.memberType() != typeid(V)) continue;
        if (auto value = XML::Deserialize<V>(text)) *static_cast<V*>(f.Address(container)) = std::move(*value);
        return;
    }
}

}  // namespace SaverAndLoader
