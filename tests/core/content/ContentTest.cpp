// The shipped content, read by the game's own loaders: every data file is
// there, reads without a single complaint, holds usable values, and saves
// back to the very text it was read from.
#include "core/audio/AudioManager.h"
#include "core/config/Config.h"
#include "core/config/PriceConfig.h"
#include "core/data/CarData.h"
#include "core/data/CarsValues.h"
#include "core/data/GameData.h"
#include "core/data/ShopData.h"
#include "core/language/LanguageFiles.h"
#include "engine/audio/WavFile.h"
#include "engine/resources/Resources.h"
#include "services/ads/AdsSettings.h"
#include "devtools/debug/DebugSettings.h"
#include "devtools/debug/DebugConfig.h"
#include "core/language/LocationWords.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

namespace {

using namespace SerializableClasses;
using testing_support::LogCapture;
using Mission = LevelData::Mission;

// "" when equal, else the first line that differs.
std::string FirstDifference(const std::string& written, const std::string& shipped) {
    std::size_t line = 1, start = 0;
    for (std::size_t i = 0; i < std::max(written.size(), shipped.size()); ++i) {
        if (i >= written.size() || i >= shipped.size() || written[i] != shipped[i]) {
            // Everything before start was equal in both texts, so start is never past the end of
            // either and substr cannot throw. Without a further newline find gives npos, and the
            // huge count left after the subtraction is cut to the end of the text.
            auto end = [&](const std::string& s) { return s.substr(start, s.find('\n', start) - start); };
            return "line " + std::to_string(line) + ": the game writes \"" + end(written) + "\", the file has \"" +
                   end(shipped) + "\"";
        }
        if (written[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    return "";
}

// Reads a shipped file with the game's loader and checks that nothing was
// logged, that it saves back to its own text, and that a save reads back
// to the same record.
template <class T>
T LoadShipped(const std::string& name) {
    SCOPED_TRACE(name);
    testing_support::ForgetLoadedServices();
    // Listening has to begin before the load, or the loader's complaints would be missed.
    LogCapture log;
    T record = Config::Load<T>(name);
    EXPECT_TRUE(log.lines.empty()) << log.All();
    // The checks here are EXPECT and not ASSERT because a fatal assertion needs a function that
    // returns void. The text is therefore tested again before it is used, and a missing file still
    // gives the caller a record.
    auto text = engine::Resources::LoadText(name);
    EXPECT_TRUE(text.has_value()) << name << " is not shipped";
    if (text) {
        EXPECT_EQ(FirstDifference(XML::Serialize(record), *text), "") << name << " is not in the form the game writes";
    }
    // The comparison above works on text; this one works on the record and needs T to have
    // operator==. has_value() comes first so that a failed read is reported instead of
    // dereferenced.
    auto again = XML::Deserialize<T>(XML::Serialize(record));
    EXPECT_TRUE(again.has_value() && *again == record) << name << " does not survive a save and a load";
    return record;
}

// True only if there is at least one value from index from on and all of those are above 0, so an
// empty table fails instead of passing unnoticed. {0, 10, 20} fails from 0 and passes from 1; {0}
// fails from 1 as well. Writing the test as !(value > 0) also refuses NaN.
template <class V>
bool AllPositive(const std::vector<V>& values, std::size_t from = 0) {
    for (std::size_t i = from; i < values.size(); ++i)
        if (!(values[i] > 0)) return false;
    return from < values.size();
}

// "1_3" gives false and "1_4" true. Only one digit is read, so "1_10" would count as 1 and give
// false. The cast is needed because isdigit is undefined for negative char values.
bool IsBonusScene(const std::string& scene) {
    // The rivals' activation reads the scene name's third character.
    return scene.size() > 2 && std::isdigit(static_cast<unsigned char>(scene[2])) && scene[2] - '0' > 3;
}

TEST(Content, TheLevelTableMakesAPlayableGame) {
    const GameData game = LoadShipped<GameData>("LevelData");
    // Fatal, because the loop below indexes packs directly; the level count of each pack is fatal
    // for the same reason.
    ASSERT_EQ(game.packs.size(), 5u);
    std::set<Mission> missions;
    std::set<std::string> scenes;
    for (int pack = 1; pack <= 5; ++pack) {
        ASSERT_EQ(game.packs[pack - 1].levels.size(), 12u) << "pack " << pack;
        for (int level = 1; level <= 12; ++level) {
            SCOPED_TRACE("pack " + std::to_string(pack) + " level " + std::to_string(level));
            // Find counts packs and levels from 1, while the packs vector counts from 0.
            const LevelData& l = *game.Find(pack, level);
            // The scene comes from baseLevel and not from the level number, so levels can share a
            // scene: the 60 levels must use exactly 30 different ones.
            const std::string scene = std::to_string(pack) + "_" + std::to_string(l.baseLevel);
            scenes.insert(scene);
            // Checked in both directions: levels 1 to 9 must not use a scene with a digit above 3,
            // and levels 10 to 12 must.
            EXPECT_EQ(IsBonusScene(scene), level >= 10) << scene << ": bonus behaviour exactly on levels 10-12";
            missions.insert(l.mission);
            if (level == 9) {
                EXPECT_EQ(l.mission, Mission::KillBoss);
            }
            LoadReport problems;
            auto rivals = ParseEnemies(l.enemies, &problems);
            EXPECT_TRUE(problems.empty()) << l.enemies;
            EXPECT_FALSE(rivals.empty());
            if (level == 9) {
                EXPECT_EQ(rivals.front().kind, 'B') << "the boss leads the boss level";
            }
            EXPECT_GT(l.reward, 0);
            EXPECT_GT(l.enemies_delta, 0);
            EXPECT_GE(l.difficulty, 1);
            // The number of rivals limits what can be asked of the player. With 3 rivals a kill
            // target may be 1 to 3, but a place may be 1 to 4, since the player's car is in the
            // race too.
            const float n = static_cast<float>(rivals.size());
            switch (l.mission) {
                case Mission::Demolisher: break;  // won by first place; its target is not read
                case Mission::Kills:
                case Mission::KillBoss: EXPECT_TRUE(l.target >= 1 && l.target <= n) << l.target; break;
                case Mission::Place: EXPECT_TRUE(l.target >= 1 && l.target <= n + 1) << l.target; break;
                // Missions not named above only need a target above 0; an upper limit is not
                // checked for them.
                default: EXPECT_GT(l.target, 0);
            }
        }
    }
    // The set holds each kind once, so a mission that drops out of the table lowers this number.
    EXPECT_EQ(missions.size(), 9u) << "every mission kind is used";
    EXPECT_EQ(scenes.size(), 30u) << "three race scenes per location and three arenas";
    EXPECT_EQ(game.Find(1, 1)->baseLevel, 1) << "the tutorial race is scene 1_1";
}

TEST(Content, EveryCarHasStartValuesUpgradesAndPrices) {
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE("car " + std::to_string(n));
        const auto start = LoadShipped<CarsValues::StartData>("CarStartValue_" + std::to_string(n));
        // The fields are listed by hand, so a new start value is checked only after it has been
        // added here.
        const float positives[] = {
            start._health.BaseValue, start._engine.MaxSpeed, start._engine.Torque,
            start._suspansion.BodyMass, start._suspansion.WheelMass, start._suspansion.SpringMass,
            start._suspansion.Distance, start._suspansion.Frequency, start._suspansion.Damping,
            start._suspansion.WheelsFriction, start._suspansion.RotationAcceleration, start._turbo.Power,
            start._turbo.MaxValue, start._turbo.UsageValue, start._turbo.RestoreTime, start._rockets.MaxValue,
            start._rockets.StartPower, start._rockets.PauseTime, start._rockets._Rocket.FlyTime,
            start._rockets._Rocket.AngularSpeed, start._rockets._Rocket.Speed, start._rockets._Rocket.number,
            start._rockets._Rocket.dmg, start.ramDefaultDamage,
        };
        for (float v : positives) EXPECT_GT(v, 0);
        EXPECT_FALSE(start._rockets._Rocket.spriteName.empty());

        const auto car = LoadShipped<CarData>("CarSettings" + std::to_string(n));
        // Pointers let one loop run over several tables without copying them.
        for (const auto* part : {&car.Health, &car.Turbo, &car.Engine, &car.Wheels, &car.Suspansion}) {
            EXPECT_EQ(part->size(), CarData::kLevels);
            EXPECT_TRUE(AllPositive(*part));
        }
        // Suspansion is left out because its values fall from level to level. Equal neighbours
        // pass here; the strict rise is asked for in EveryBoughtLevelGivesMoreThanTheOneBefore,
        // and only for cars 0, 1 and 4.
        for (const auto* part : {&car.Health, &car.Turbo, &car.Engine, &car.Wheels})
            EXPECT_TRUE(std::is_sorted(part->begin(), part->end())) << "an upgrade never makes a part worse";
        // Softer springs keep the wheels on the ground: shocks never stiffen them.
        EXPECT_TRUE(std::is_sorted(car.Suspansion.rbegin(), car.Suspansion.rend()));
        EXPECT_TRUE(AllPositive(car.Ram));
        // The first table entry may equal the start value but not lie below it, or the first
        // upgrade would make the car worse.
        EXPECT_GE(car.Health.front(), start._health.BaseValue);
        EXPECT_GE(car.Engine.front(), start._engine.MaxSpeed);
        ASSERT_EQ(car.Rockets.size(), CarData::kLevels);
        // The pointer is tested first, so an empty rocket entry fails the check instead of being
        // dereferenced.
        for (const auto& r : car.Rockets) EXPECT_TRUE(r && r->number > 0 && r->dmg > 0 && !r->spriteName.empty());

        const auto shop = LoadShipped<ShopData>("ShopPricesCar" + std::to_string(n));
        EXPECT_FALSE(shop.CarName.empty());
        EXPECT_GT(shop.CarPrice, 0);
        for (const auto* prices : {&shop.Armor, &shop.Engine, &shop.Nitro, &shop.Wheels, &shop.Absorbers, &shop.Weapons}) {
            EXPECT_EQ(prices->size(), ShopData::kLevels);
            // Starts at index 1, so the entry for level 0 may be 0. It still takes part in the
            // order check below and must not be higher than level 1.
            EXPECT_TRUE(AllPositive(*prices, 1)) << "levels 1 to 5 are for sale";
            EXPECT_TRUE(std::is_sorted(prices->begin(), prices->end()));
        }
        // Decals skip their first entry like the upgrade prices, while each entry of Ram1 needs a
        // price.
        EXPECT_TRUE(AllPositive(shop.Decals, 1));
        EXPECT_TRUE(AllPositive(shop.Ram1));
    }
}

// Every level a player buys on the cars that take upgrades (cars 2 and 3
// race on their start values) gives more than the one before it, level 1
// more than the start; the last armor level takes at least twice the hits;
// the shocks give softer springs at every level.
TEST(Content, EveryBoughtLevelGivesMoreThanTheOneBefore) {
    for (int n : {0, 1, 4}) {
        SCOPED_TRACE("car " + std::to_string(n));
        const auto start = LoadShipped<CarsValues::StartData>("CarStartValue_" + std::to_string(n));
        const auto car = LoadShipped<CarData>("CarSettings" + std::to_string(n));
        // Each family starts with the value of a car without upgrades, which becomes index 0 of
        // the levels compared below. A rocket level is measured by its whole salvo, number times
        // damage: 2 rockets of 10 count as 20.
        const std::pair<const char*, std::vector<float>> families[] = {
            {"armor", {start._health.BaseValue}},
            {"nitro", {start._turbo.MaxValue}},
            {"engine", {start._engine.MaxSpeed}},
            {"wheels", {start._suspansion.WheelsFriction}},
            {"rockets", {static_cast<float>(start._rockets._Rocket.number) * start._rockets._Rocket.dmg}},
        };
        // Matched with families by position, so both lists must keep the same order. The null
        // entry belongs to the rockets, whose levels are not plain numbers and are taken from
        // shots instead.
        const std::vector<float>* tables[] = {&car.Health, &car.Turbo, &car.Engine, &car.Wheels, nullptr};
        std::vector<float> shots;
        for (const auto& r : car.Rockets)
            if (r) shots.push_back(static_cast<float>(r->number) * r->dmg);
        for (std::size_t f = 0; f < std::size(families); ++f) {
            SCOPED_TRACE(families[f].first);
            // The start value plus the first five table entries, so index l is level l and table
            // entry 0 is level 1. A table with fewer than five entries gives fewer than 6 values
            // and stops at the size check.
            std::vector<float> levels = families[f].second;
            const auto& table = tables[f] ? *tables[f] : shots;
            levels.insert(levels.end(), table.begin(), table.begin() + std::min<std::size_t>(table.size(), 5));
            ASSERT_EQ(levels.size(), 6u);
            // Strictly greater: a level that costs money but changes nothing fails.
            for (std::size_t l = 1; l < levels.size(); ++l) EXPECT_GT(levels[l], levels[l - 1]) << "level " << l;
        }
        // Guards the index 4 below, which is the fifth and last bought level. With a start value
        // of 100 it has to reach at least 200.
        ASSERT_GE(car.Health.size(), 5u);
        EXPECT_GE(car.Health[4], 2 * start._health.BaseValue);

        // Each shocks level softens the springs below the one before.
        std::vector<float> hertz{start._suspansion.Frequency};
        // Limits the copy to what the table holds, since begin() + 5 would run past the end of a
        // shorter one; the size check then reports the lack.
        const std::size_t bought = std::min<std::size_t>(car.Suspansion.size(), 5);
        hertz.insert(hertz.end(), car.Suspansion.begin(), car.Suspansion.begin() + bought);
        ASSERT_EQ(hertz.size(), 6u);
        for (std::size_t l = 1; l < hertz.size(); ++l) EXPECT_LT(hertz[l], hertz[l - 1]) << "shocks level " << l;
    }
}

TEST(Content, ThePriceTuningGivesEveryFieldTheGameReads) {
    const auto c = LoadShipped<PriceConfig>(PriceConfig::kAssetName);
    // A list by hand as well: a field added to PriceConfig is not checked until it is named here.
    const int read[] = {
        c.energy.fuelPack1, c.energy.fuelPack2, c.energy.fuelPack3, c.energy.fuelPack4, c.energy.fuelPack1Price,
        c.energy.fuelPack2Price, c.energy.fuelPack3Price, c.energy.fuelPack4Price, c.energy.eachStart,
        c.energy.restoreTime, c.energy.maxValue, c.dailyBonus.day1, c.dailyBonus.day2, c.dailyBonus.day3,
        c.dailyBonus.day4, c.dailyBonus.day5, c.levelsGallery.location1BossCups, c.levelsGallery.location2BossCups,
        c.levelsGallery.location3BossCups, c.levelsGallery.location4BossCups, c.facebook.FirstLoginReward,
        c.timers.freeFortune, c.timers.videoFortune, c.timers.discountDragon, c.timers.resultBonusSeconds,
        c.timers.resultBonusPercents, c.timers.maxTimeRewaredGiftInGame,
    };
    for (int v : read) EXPECT_GT(v, 0);
    // The tank must hold the fuel of at least one race, or no race could ever start. The loader
    // does not compare the two numbers, so an unusable pair in the shipped file would be noticed
    // only here.
    EXPECT_GE(c.energy.maxValue, c.energy.eachStart);
}

TEST(Content, TheConfigSettingsShipNoAccountAndNoCache) {
    const auto s = LoadShipped<ConfigSettings>(ConfigSettings::kAssetName);
    EXPECT_FALSE(s.useCache);
    EXPECT_EQ(s.httpAddress, "");
    EXPECT_EQ(s.username, "");
    EXPECT_EQ(s.password, "");
}

// Every clip the game plays by name.
const char* const kPlayedClips[] = {
    "music_interface", "music_gameplay", "preloader_tap_to_continue", "game_finish_intro", "car_gas", "car_nitro",
    "rev", "loop_short", "loop_long", "car_damage", "crash_car3", "car_explosion", "game_catapult", "game_pilot0",
    "game_pilot1", "bns_money", "bns_health", "bns_nitro", "bns_ammo", "crash_car1", "col_carscar1", "col_cars",
    "col_metal", "col_stone", "col_wood", "crash_barrel", "crash_bones", "crash_box", "crash_box2", "crash_brick",
    "crash_car2", "crash_coffin", "crash_glass", "crash_ice", "crash_ice2", "crash_stone", "crash_wood", "game_egg",
    "game_gate", "exp_volcano", "game_start", "game_start2", "game_shutter", "screen_on", "screen_off",
    "game_finish_scoring", "game_finish_stars", "fortune_win", "fortune_spin", "btn_push", "access_denied",
    "game_bird1", "plane_out", "plane_in", "car_rocket", "no_oil_to_start", "fuel", "shop_upgrade",
    "shop_painting", "shop_purchase", "shop_coins_added",
};

TEST(Content, TheAudioCatalogueHasEveryClipTheGamePlays) {
    const auto catalogue = LoadShipped<PLDR::AudioSerialization>(PLDR::AudioManager::kCatalogue);
    std::set<std::string> names;
    // The sizes of all listed clips are added up for the limit at the end, 8388608 bytes.
    std::uintmax_t bytes = 0;
    for (const auto& f : catalogue.files) {
        SCOPED_TRACE(f.fileName);
        // insert() reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(f.fileName).second) << "listed twice";
        auto path = engine::Resources::Find(f.fullPath + f.fileName + ".wav");
        // Fatal because the path is dereferenced next, so the first missing clip ends the test and
        // later ones are not reported.
        ASSERT_TRUE(path.has_value()) << "no clip file";
        bytes += std::filesystem::file_size(*path);
        auto data = engine::Resources::LoadBytes(f.fullPath + f.fileName + ".wav");
        // DecodeWav puts its reason here, which becomes the message if no clip comes back.
        std::string error;
        auto clip = engine::DecodeWav(*data, &error);
        ASSERT_TRUE(clip.has_value()) << error;
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->sampleRate, 22050);
        // rfind with position 0 looks only at the start of the name, so this is a "begins with"
        // test. Music and the preloader's clip are long pieces of 20 to 30 seconds; all the others
        // must stay short.
        if (f.fileName.rfind("music_", 0) == 0 || f.fileName == "preloader_tap_to_continue") {
            EXPECT_GE(clip->length(), 20.0);
            EXPECT_LE(clip->length(), 30.0);
        } else {
            EXPECT_GT(clip->length(), 0.05);
            EXPECT_LE(clip->length(), 3.5);
        }
        int peak = 0;
        // Each sample is widened to int before abs, because the lowest 16-bit value, -32768, has
        // no positive counterpart in 16 bits. One loud sample is enough to pass.
        for (auto s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << "a clip you can hear";
    }
    // Works in one direction only: a clip in the catalogue that is not in the list of played clips
    // is no error.
    for (const char* clip : kPlayedClips) EXPECT_TRUE(names.count(clip)) << clip << " is not in the catalogue";
    EXPECT_LT(bytes, 8u * 1024 * 1024) << "the sounds stay small";
}

// Every key the race windows and the HUD look up.
const char* const kRaceKeys[] = {
    "Pause", "Levels", "Restart", "Next", "Victory", "Defeat", "LevelNum", "EGYPT", "POMPEI", "ANTARCTICA",
    "TRANSYLVANIA", "NEMEZIDA", "WinTheRace", "Collected", "Kills", "Total", "CoinsMission", "KillsMission",
    "FlipsMission", "TimeMission", "RamMission", "ObstaclesMission", "KillBossMission", "PlaceMission", "MoreGames",
    "Resume", "Go", "Go123", "Goals", "MONTHLY CHALLENGE", "WEEKLY CHALLENGE", "DAILY CHALLENGE",
};

TEST(Content, EveryLanguageHasEveryTextOfEnglish) {
    const auto list = LoadShipped<LanguageList>("languages");
    ASSERT_GE(list.languages.size(), 2u);
    // English has to come first, because the loop fills the english set when it meets en-US and
    // compares every language with it. A language listed earlier would be compared with an empty
    // set.
    EXPECT_EQ(list.languages.front().code, "en-US");
    std::set<std::string> english;
    for (const auto& info : list.languages) {
        SCOPED_TRACE(info.code);
        EXPECT_FALSE(info.englishName.empty());
        EXPECT_FALSE(info.nativeName.empty());
        const auto table = LoadShipped<LanguageTable>("lang/" + info.code);
        EXPECT_EQ(table.code, info.code);
        std::set<std::string> keys;
        for (const auto& w : table.words) {
            EXPECT_TRUE(keys.insert(w.key).second) << w.key << " twice";
            EXPECT_FALSE(w.text.empty()) << w.key;
        }
        if (info.code == "en-US") english = keys;
        // Comparing whole sets finds missing keys as well as extra ones.
        EXPECT_EQ(keys, english) << "the same keys as English";
    }
    // Looking in English is enough, since the loop above already requires the same keys of every
    // other language.
    for (const char* key : kRaceKeys) EXPECT_TRUE(english.count(key)) << key;
    for (const char* key : kLocationKeys) EXPECT_TRUE(english.count(key)) << "the location " << key;
}

TEST(Content, MissionTextsHoldThePlaceOfTheirNumbers) {
    for (const char* code : {"en-US", "de-DE", "fr-FR"}) {
        SCOPED_TRACE(code);
        const auto table = Config::LoadRelease<LanguageTable>(std::string("lang/") + code);
        for (const auto& w : table.words) {
            // Decided by the key alone: "KillsMission" contains "Mission" and needs a star in its
            // text, while "KillBossMission" is the one exception. A new key with "Mission" in its
            // name falls under the rule at once.
            const bool needsStar = w.key.find("Mission") != std::string::npos && w.key != "KillBossMission";
            if (needsStar) {
                EXPECT_NE(w.text.find('*'), std::string::npos) << w.key;
            }
            if (w.key == "LevelNum") {
                // The two stars must stand side by side; a single one, or two apart, is not
                // enough.
                EXPECT_NE(w.text.find("**"), std::string::npos);
            }
        }
    }
}

TEST(Content, TheAdsSettingsShipPlaceholdersNotKeys) {
    const AdsSettings ads = LoadShipped<AdsSettings>("AdsSettings");
    for (const std::string* id : {&ads.ChartboostAndroidAppID, &ads.ChartboostAndroidAppSignature,
                                  &ads.ChartboostIOSAppID, &ads.ChartboostIOSAppSignature,
                                  &ads.AdMob_BANNERS_AD_ID_ANDROID, &ads.AdMob_INTERSTISIALS_AD_ID_ANDROID,
                                  &ads.AdMob_PUBLISHER_ID_IOS, &ads.AdMob_BANNERS_AD_ID_IOS,
                                  &ads.AdMob_INTERSTISIALS_AD_ID_IOS, &ads.VungleIdAndroid, &ads.VungleIdIOS})
        EXPECT_EQ(id->rfind("placeholder-", 0), 0u) << *id;
    EXPECT_TRUE(ads.AdMobTestDevicesIDs.empty());
}

TEST(Content, TheDebugSettingsAskForAGestureOfSeveralFingers) {
    using Plonkar::DebugModule::DebugSettings;
    const DebugSettings debug = LoadShipped<DebugSettings>("DebugSettings");
    // Both limits are allowed values, and they come from DebugSettings itself, so the test follows
    // when they change.
    EXPECT_GE(debug.touchesToSwipe, DebugSettings::kMinTouches);
    EXPECT_LE(debug.touchesToSwipe, DebugSettings::kMaxTouches);
}

// tools/content/make_debug_versions.py writes the list; this says when it is stale.
TEST(Content, TheVersionListNamesEveryDataFileReadThroughTheCacheOnce) {
    // Read as plain text and not through LoadShipped, because DebugConfig has its own Deserialize
    // and Serialize. The same two demands are made by hand: no problems, and the same text when
    // written back.
    auto text = engine::Resources::LoadText(DebugConfig::kLocalList);
    ASSERT_TRUE(text.has_value());
    std::vector<std::string> problems;
    auto list = DebugConfig::Deserialize(*text, &problems);
    ASSERT_TRUE(list.has_value());
    // The message is built only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(FirstDifference(DebugConfig::Serialize(*list), *text), "");
    std::set<std::string> listed, shipped;
    for (const auto& c : list->allConfigs) {
        EXPECT_TRUE(listed.insert(c.fileName).second) << c.fileName << " twice";
        // A default DateTime stands for a missing date, so a real one must compare greater.
        EXPECT_GT(c.lastModified, engine::DateTime{}) << c.fileName << " has no date";
    }
    // Looks at the data folder itself and not into its subfolders; IsCachedDataFile decides which
    // names count.
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::DataDir()))
        if (DebugConfig::IsCachedDataFile(entry.path().filename().string())) shipped.insert(entry.path().filename().string());
    // A file without an entry and an entry without a file both make the sets differ.
    EXPECT_EQ(listed, shipped) << "run tools/content/make_debug_versions.py";
    // The comparison above would still pass if a file and its entry vanished together; the fixed
    // number notices that. It has to be changed whenever a cached data file is added or removed.
    EXPECT_EQ(shipped.size(), 16u);
}

}  // namespace
