// The shipped data files and tuning records, and the cloud snapshot, read
// by the game's own loaders: any text is tried as every kind of record (the
// root element picks the one that reads it), read, checked (on its own and
// against the built-in copy of its file), and saved.
#include "core/audio/AudioSerialization.h"
#include "core/config/Config.h"
#include "core/config/ConfigSettings.h"
#include "core/config/PriceConfig.h"
#include "core/data/CarData.h"
#include "core/data/CarsValues.h"
#include "core/data/GameData.h"
#include "core/data/LevelData.h"
#include "core/data/ShopData.h"
#include "core/language/LanguageFiles.h"
#include "core/progress/CloudProgress.h"
#include "engine/net/Http.h"
#include "fuzz/FuzzSupport.h"
#include "menus/framework/rateus/RateUsSettings.h"
#include "menus/gallery/ConfigFormap.h"
#include "menus/rewards/fortune/FortuneSettings.h"
#include "services/ads/AdsSettings.h"
#include "menus/rewards/challenges/ChallengesConfig.h"
#include "devtools/debug/DebugSettings.h"

#include <concepts>

namespace {

using SerializableClasses::LoadReport;

template <class T>
void ReadAndSaveAgainst(const std::string& text, const T* shipped) {
    LoadReport report;
    if (auto record = Config::Parse<T>(text, report, shipped)) {
        const std::string saved = XML::Serialize(*record);
        fuzz_support::Expect(XML::Deserialize<T>(saved).has_value(), "a saved record reads back");
        // A checked record is already within its ranges: checking it again changes nothing.
        if constexpr (Config::CheckedRecord<T> && std::equality_comparable<T>) {
            T again = *record;
            LoadReport more;
            Config::Check(again, more, shipped);
            fuzz_support::Expect(again == *record, "a checked record holds only values the game can use");
        }
    }
}

/// The text read as T on its own, and, for a record with a built-in copy
/// (`builtIn`, its file's name), as a load reads it: what it cannot give
/// taken from that copy.
template <class T>
void ReadAndSave(const std::string& text, const char* builtIn = nullptr) {
    ReadAndSaveAgainst<T>(text, nullptr);
    if (builtIn) ReadAndSaveAgainst<T>(text, Config::BuiltInRecord<T>(builtIn));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::Text(data, size);
    ReadAndSave<SerializableClasses::GameData>(text, "LevelData");
    ReadAndSave<SerializableClasses::CarData>(text, "CarSettings0");
    ReadAndSave<SerializableClasses::CarsValues::StartData>(text, "CarStartValue_0");
    ReadAndSave<SerializableClasses::ShopData>(text, "ShopPricesCar0");
    ReadAndSave<PriceConfig>(text, PriceConfig::kAssetName);
    ReadAndSave<ConfigSettings>(text);
    ReadAndSave<LanguageList>(text);
    ReadAndSave<LanguageTable>(text);
    ReadAndSave<PLDR::AudioSerialization>(text);
    ReadAndSave<RateUsSettings>(text);
    ReadAndSave<ConfigFormap>(text);
    ReadAndSave<FortuneSettings>(text, FortuneSettings::kAssetName);
    ReadAndSave<CloudProgress>(text);
    ReadAndSave<AdsSettings>(text);
    ReadAndSave<ChallengesConfig>(text, ChallengesConfig::kAssetName);
    ReadAndSave<Plonkar::DebugModule::DebugSettings>(text);
    // A level's rivals, as the text of its `enemies` field.
    LoadReport problems;
    SerializableClasses::ParseEnemies(text, &problems);
    static engine::Http http;
    http.LoadAddresses(text);
    return 0;
}
