/*
 * Turns a pack number into its language key, then into the word for it in the current language.
 */
#include "core/language/LocationWords.h"

#include "core/language/LocalizationManagerQZT.h"

// Packs count from 1 and the array from 0, so pack 5 reads index 4.
std::string LocationKey(int pack) { return pack >= 1 && pack <= 5 ? kLocationKeys[pack - 1] : ""; }

std::string LocationName(int pack) {
    const std::string key = LocationKey(pack);
    if (key.empty()) return key;
    const auto& words = LocalizationManagerQZT::instance().currentlyLanguageDatabase();
    auto it = words.find(key);
    return it == words.end() ? key : it->second;
}
