#pragma once
// The field table of a record type: the one place that names a record's
// serialized fields and fixes their order.
//
// Declaring a record:
//
//   struct LevelInfo {
//       bool isOpen = false;
//       int stars = 0;
//       static const XML::Record<LevelInfo>& Fields();
//   };
//
//   const XML::Record<LevelInfo>& LevelInfo::Fields() {
//       static const XML::Record<LevelInfo> table{"ProgressManager+LevelInfo", {
//           {"isOpen", &LevelInfo::isOpen},
//           {"stars", &LevelInfo::stars},
//       }};
//       return table;
//   }
//
// The record's name is given in its full form, outer types first and joined by
// "+"; the XML root uses the part after the last "+". Members left out of the
// table are not serialized. Supported member types: bool, the integer types,
// float, double, std::string, enumerations with a name table (below), records
// with a field table, std::optional of any of those (absent = omitted, or a nil
// slot inside an array), std::vector and std::array of any of those.
//
// An enumeration gets a name table through a function found by argument-
// dependent lookup (a free function beside the enum, or a friend inside the
// class that holds it):
//
//   enum class Mission { Race, Time };
//   inline const XML::EnumTable<Mission>& XmlEnum(Mission) {
//       static const XML::EnumTable<Mission> t{"Mission", {{Mission::Race, "Race"}, {Mission::Time, "Time"}}};
//       return t;
//   }
#include <pugixml.hpp>

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace XML {

template <class E>
struct EnumName {
    E value;
    const char* name;
};

/// The names of an enumeration's values, and the type's short name (used for
/// the entries of an array of that enumeration).
template <class E>
struct EnumTable {
    const char* typeName;
    std::vector<EnumName<E>> names;

    const char* NameOf(E value) const {
        for (const auto& n : names)
            if (n.value == value) return n.name;
        return nullptr;
    }
    std::optional<E> ValueOf(std::string_view name) const {
        for (const auto& n : names)
            if (name == n.name) return n.value;
        return std::nullopt;
    }
};

/// Collects what could not be read, as "path: reason" lines. Reading goes on
/// past a bad value: the field keeps its default, or takes the value of the
/// same field (the same entry of an array) in the fallback record when the
/// reading was given one.
struct ReadContext {
    std::vector<std::string>* problems = nullptr;
    std::string path;
    /// The value read here in the fallback record, of the type being read;
    /// null when there is none.
    const void* fallback = nullptr;

    void Problem(const std::string& what) const {
        if (problems) problems->push_back(path + ": " + what);
    }
};

template <class T>
class Record;

template <class T>
concept IsRecord = requires {
    { T::Fields() } -> std::same_as<const Record<T>&>;
};

template <class E>
concept IsNamedEnum = std::is_enum_v<E> && requires(E e) {
    { XmlEnum(e) } -> std::same_as<const EnumTable<E>&>;
};

/// One serialized field of a record T: its name and how to write and read it.
template <class T>
class Field {
public:
    template <class M>
    Field(const char* name, M T::*member);

    const char* name() const { return name_; }
    /// The member's declared type.
    const std::type_info& memberType() const { return *memberType_; }
    /// The member inside `object`, to be cast back to memberType().
    const void* Address(const T& object) const { return address_(const_cast<T&>(object)); }
    void* Address(T& object) const { return address_(object); }
    /// Appends the field's element to `parent` (or nothing when it is omitted).
    void Write(pugi::xml_node parent, const T& object) const { write_(parent, object, *this); }
    /// Reads the field's element into `object`.
    void Read(pugi::xml_node element, T& object, const ReadContext& ctx) const { read_(element, object, ctx); }

private:
    const char* name_;
    std::function<void(pugi::xml_node, const T&, const Field&)> write_;
    std::function<void(pugi::xml_node, T&, const ReadContext&)> read_;
    const std::type_info* memberType_ = nullptr;
    std::function<void*(T&)> address_;
};

/// The field table of a record type T.
template <class T>
class Record {
public:
    Record(std::string_view fullName, std::initializer_list<Field<T>> fields)
        : fullName_(fullName), fields_(fields) {
        auto plus = fullName_.rfind('+');
        shortName_ = plus == std::string::npos ? fullName_ : fullName_.substr(plus + 1);
    }

    /// "ProgressManager+Game": the name with its outer types.
    const std::string& fullName() const { return fullName_; }
    /// "Game": the name the XML root and array entries carry.
    const std::string& shortName() const { return shortName_; }
    const std::vector<Field<T>>& fields() const { return fields_; }

private:
    std::string fullName_;
    std::string shortName_;
    std::vector<Field<T>> fields_;
};

}  // namespace XML

#include "core/xml/Codec.h"

namespace XML {

template <class T>
template <class M>
Field<T>::Field(const char* name, M T::*member) : name_(name), memberType_(&typeid(M)) {
    static_assert(detail::Serializable<M>, "this member type has no XML form");
    address_ = [member](T& object) -> void* { return &(object.*member); };
    write_ = [member](pugi::xml_node parent, const T& object, const Field& self) {
        const M& value = object.*member;
        if (detail::Omitted(value, detail::DefaultOf<T>().*member)) return;
        detail::WriteValue(parent.append_child(self.name_), value);
    };
    read_ = [member](pugi::xml_node element, T& object, const ReadContext& ctx) {
        detail::ReadValue(element, object.*member, ctx);
    };
}

}  // namespace XML
