#pragma once
// The language data files: "languages" lists the supported languages in the
// order the settings screen cycles through them; "lang/<code>" holds one
// language's texts by key.
#include "core/xml/Record.h"

#include <optional>
#include <string>
#include <vector>

struct LanguageInfo {
    std::string code;         ///< "en-US"
    std::string englishName;  ///< "English"
    std::string nativeName;   ///< "Deutsch"
    bool rightToLeft = false;

    static const XML::Record<LanguageInfo>& Fields();
    bool operator==(const LanguageInfo&) const = default;
};

struct LanguageList {
    std::vector<LanguageInfo> languages;

    static const XML::Record<LanguageList>& Fields();
    bool operator==(const LanguageList&) const = default;
};

struct LanguageWord {
    std::string key;
    std::string text;
    /// The text for a count the language says in the singular ("PERFORM * FLIP");
    /// empty: `text` serves every count.
    std::string one;

    static const XML::Record<LanguageWord>& Fields();
    bool operator==(const LanguageWord&) const = default;
};

struct LanguageTable {
    std::string code;
    /// The counts the language says in the singular (French 0 and 1); absent: 1 alone.
    std::optional<std::vector<int>> singularCounts;
    std::vector<LanguageWord> words;

    static const XML::Record<LanguageTable>& Fields();
    bool operator==(const LanguageTable&) const = default;
};
