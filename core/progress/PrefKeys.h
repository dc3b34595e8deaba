#pragma once
// The fixed preference keys of the game's core, vehicles and race, with the
// type and format of their values. Keys are case-sensitive and used exactly as
// written, misspellings included. Numbers in keys are decimal without leading
// zeros. Absent integers read as the default given here, else 0; absent
// strings as "".
#include <string>

namespace PrefKeys {

// int: 1 = no banner and no interstitial ads; set whenever a profile is made.
inline constexpr const char* kNoAds = "noads";
// int: above 0 = log in to the games service at start-up.
inline constexpr const char* kGpConnected = "GP_CONNENTED";
inline constexpr int kGpConnectedDefault = 1;
// string: the chosen language's code.
inline constexpr const char* kLanguageCode = "currentlyLanguageCode";
// int: rockets carried into the next race. Flushed by its writer.
inline constexpr const char* kNumRocket = "numRocket";
// string: date and time of the first play, ProgressDates::kGeneral. Flushed by its writer.
inline constexpr const char* kFirstPlayDate = "_DatimeFistPlay";
// string: start of the play-time gift clock, ProgressDates::kGeneral.
inline constexpr const char* kPlayClockStart = "_SaveFistTime";
// string: accumulated play seconds as a decimal number.
inline constexpr const char* kPlaySeconds = "_SaveFistTimeOnSecond";
// int: play-time gifts earned.
inline constexpr const char* kGiftsEarned = "key_getRewaredCanvasBit";
// string: time of the last result-bonus video, ProgressDates::kResultVideo.
inline constexpr const char* kResultLastVideoAd = "resultLastVideoAd";
// string: the lost levels, "<pack>_<level>" entries joined by "|". Flushed by its writer.
inline constexpr const char* kLevelLose = "LEVEL_LOSE";
inline constexpr char kLevelLoseSeparator = '|';
// int 1: all nine tournament levels won with both flags.
inline constexpr const char* kTournamentWon = "TournamentWon";

/// int per gift n = 0..2.
inline std::string IsActiveGift(int n) { return "_isActiveGift_" + std::to_string(n); }
/// int per gift n = 0..2.
inline std::string IsActivedGift(int n) { return "key_isActivedGift_" + std::to_string(n); }
/// int 1: the boss level (9) of that pack has been won.
inline std::string CompleteWorld(int pack) { return "CompleteWorld" + std::to_string(pack); }
/// string: the ghost record of that level driven with that car.
inline std::string Ghost(int pack, int level, int car) {
    return std::to_string(pack) + "_" + std::to_string(level) + "_" + std::to_string(car);
}
/// One entry of the lost-level list.
inline std::string LevelLoseEntry(int pack, int level) { return std::to_string(pack) + "_" + std::to_string(level); }

// Entries of older versions: read once into the progress records, then deleted.
inline constexpr const char* kLegacyFbId = "fb_id";                // string
inline constexpr const char* kLegacyFbFreeSpin = "fb_freeSpin";    // int
inline constexpr const char* kLegacyFbNewWindow = "fb_newWindow";  // int
inline constexpr const char* kLegacyTutorRace = "tutorRace";       // int
inline constexpr const char* kLegacyTutorShop = "tutorShop";       // int

}  // namespace PrefKeys
