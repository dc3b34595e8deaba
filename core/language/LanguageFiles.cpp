/*
 * Binds the members of the language structs to the names used in the data files. Each table is a
 * function-local static, built on the first call and shared by later ones, so the returned
 * references stay valid.
 */
#include "core/language/LanguageFiles.h"

const XML::Record<LanguageInfo>& LanguageInfo::Fields() {
    static const XML::Record<LanguageInfo> t{"LanguageInfo", {
        {"code", &LanguageInfo::code},
        {"englishName", &LanguageInfo::englishName},
        {"nativeName", &LanguageInfo::nativeName},
        {"rightToLeft", &LanguageInfo::rightToLeft},
    }};
    return t;
}

const XML::Record<LanguageList>& LanguageList::Fields() {
    static const XML::Record<LanguageList> t{"LanguageList", {{"languages", &LanguageList::languages}}};
    return t;
}

const XML::Record<LanguageWord>& LanguageWord::Fields() {
    // The record is named "Word", unlike the struct; the other three use their struct's name.
    static const XML::Record<LanguageWord> t{"Word", {
        {"key", &LanguageWord::key},
        {"text", &LanguageWord::text},
        {"one", &LanguageWord::one},
    }};
    return t;
}

const XML::Record<LanguageTable>& LanguageTable::Fields() {
    // singularCounts is optional, so that an absent list (read as 1 alone by LanguageRuntime)
    // differs from a list that is present but empty.
    static const XML::Record<LanguageTable> t{"LanguageTable", {
        {"code", &LanguageTable::code},
        {"singularCounts", &LanguageTable::singularCounts},
        {"words", &LanguageTable::words},
    }};
    return t;
}
