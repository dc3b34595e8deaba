#pragma once
// A record kept field by field in the preferences store, one XML entry per
// field under "<declared type>+<field name>".
#include "core/xml/XML.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace progress_detail {

template <class M>
std::string DeclaredTypeName() {
    if constexpr (XML::detail::IsVector<M>::value) return DeclaredTypeName<typename M::value_type>() + "[]";
    else if constexpr (XML::detail::IsOptional<M>::value) return DeclaredTypeName<typename M::value_type>();
    else {
        static_assert(XML::IsRecord<M>, "a persisted field holds a record or an array of records");
        return M::Fields().fullName();
    }
}

/// Keeps the text of an entry that cannot be read under a key of its own, so
/// that the next save (which writes defaults under the entry's key) does not
/// destroy the only copy.
void KeepUnreadable(const std::string& key, const std::string& text, const std::string& reason, bool partly = false);

}  // namespace progress_detail

/// One persisted field of T: the field's name, its store key and how it is
/// written, read and reset.
template <class T>
class PersistedField {
public:
    template <class M>
    PersistedField(const char* name, M T::*member);

    const std::string& name() const { return name_; }
    const std::string& key() const { return key_; }
    bool isArray() const { return isArray_; }

    void Save(const T& record) const { save_(record); }
    void Load(T& record) const { load_(record); }
    /// A fresh value: an array of `arrayLength` fresh entries (negative: as
    /// many as the field holds now), or a fresh record.
    void CreateDefault(T& record, int arrayLength) const { createDefault_(record, arrayLength); }

private:
    std::string name_;
    std::string key_;
    bool isArray_ = false;
    std::function<void(const T&)> save_;
    std::function<void(T&)> load_;
    std::function<void(T&, int)> createDefault_;
};

/// The single persisted record of type T. T lists its persisted fields once:
///
///   static const std::vector<PersistedField<T>>& PersistedFields();
///
/// and may define `void OnLoaded()`, run after every load (repairs of damaged
/// values belong there).
template <class T>
class ProgressBase {
public:
    /// The record, created and loaded from the store on first access. Later
    /// accesses return the same object without reading the store again. When
    /// a different store has been installed since (tests do that), the same
    /// object is reset and loaded from the new store.
    static T& instance();

    /// Reads every persisted field from the store, in table order.
    void LoadAllFields();
    /// Writes the entry of the field of that name (no flush); an unknown name
    /// writes nothing.
    void SaveField(std::string_view fieldName) const;
    /// Every persisted field back to its defaults (arrays keep their length);
    /// the store is not touched.
    void ClearAllFields();

protected:
    ProgressBase() = default;

private:
    T& self() { return static_cast<T&>(*this); }
    const T& self() const { return static_cast<const T&>(*this); }
};

// ---------------------------------------------------------------------------

template <class T>
template <class M>
PersistedField<T>::PersistedField(const char* name, M T::*member)
    : name_(name), key_(progress_detail::DeclaredTypeName<M>() + "+" + name), isArray_(XML::detail::IsVector<M>::value) {
    // The table is copied around: the lambdas hold copies, never `this`.
    auto createDefault = [member](T& record, int arrayLength) {
        if constexpr (XML::detail::IsVector<M>::value) {
            std::size_t n = arrayLength < 0 ? (record.*member).size() : static_cast<std::size_t>(arrayLength);
            record.*member = M(n);
        } else {
            record.*member = M{};
        }
    };
    createDefault_ = createDefault;
    save_ = [member, key = key_](const T& record) {
        engine::Prefs::Current().SetString(key, XML::Serialize<M>(record.*member));
    };
    load_ = [member, key = key_, createDefault](T& record) {
        auto& store = engine::Prefs::Current();
        auto it = store.Entries().find(key);
        if (it == store.Entries().end()) {
            createDefault(record, -1);
            return;
        }
        const auto* text = std::get_if<std::string>(&it->second);
        if (!text) {
            progress_detail::KeepUnreadable(key, engine::PrefsStore::Printable(it->second), "not a text entry");
            createDefault(record, -1);
            return;
        }
        std::vector<std::string> problems;
        auto parsed = XML::Deserialize<M>(*text, &problems);
        if (!parsed) {
            progress_detail::KeepUnreadable(key, *text, problems.empty() ? "empty record" : problems.front());
            createDefault(record, -1);
            return;
        }
        if (!problems.empty()) {
            // Readable in part: the bad values keep their defaults, the rest is used.
            std::string reason = problems.front();
            if (problems.size() > 1) reason += " and " + std::to_string(problems.size() - 1) + " more";
            progress_detail::KeepUnreadable(key, *text, reason, true);
        }
        if constexpr (XML::detail::IsVector<M>::value) {
            // The field keeps the constructor's length; stored entries replace
            // the present ones by index.
            auto& present = record.*member;
            for (std::size_t i = 0; i < present.size() && i < parsed->size(); ++i) present[i] = std::move((*parsed)[i]);
        } else {
            record.*member = std::move(*parsed);
        }
    };
}

template <class T>
T& ProgressBase<T>::instance() {
    static std::unique_ptr<T> slot;
    static std::uint64_t loadedFrom = 0;
    const std::uint64_t current = engine::Prefs::Installs();
    if (slot && loadedFrom == current) return *slot;
    loadedFrom = current;
    if (slot) *slot = T{};
    else slot.reset(new T());
    slot->LoadAllFields();
    return *slot;
}

template <class T>
void ProgressBase<T>::LoadAllFields() {
    for (const auto& field : T::PersistedFields()) field.Load(self());
    if constexpr (requires(T& t) { t.OnLoaded(); }) self().OnLoaded();
}

template <class T>
void ProgressBase<T>::SaveField(std::string_view fieldName) const {
    for (const auto& field : T::PersistedFields()) {
        if (field.name() == fieldName) {
            field.Save(self());
            return;
        }
    }
}

template <class T>
void ProgressBase<T>::ClearAllFields() {
    for (const auto& field : T::PersistedFields()) field.CreateDefault(self(), -1);
}
