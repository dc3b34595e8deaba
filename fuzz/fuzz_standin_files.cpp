// What the platform stand-ins keep in the prefs folder and read back at the
// next start: the settings records "*_standin.json", the analytics log
// "analytics.jsonl", the games service's "games_service.json", the
// scheduled notifications "notifications.json" and the social log-in
// "social_session.json". The input is every one of these files at once;
// each stand-in starts from it or without it, and what it then writes reads
// back the same.
#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"
#include "services/sdk/AdsStandIn.h"
#include "services/sdk/AnalyticsStandIn.h"
#include "services/sdk/GamesStandIn.h"
#include "services/sdk/MainLoopQueue.h"
#include "services/sdk/NotificationsStandIn.h"
#include "services/sdk/SocialStandIn.h"
#include "services/sdk/StandInSettings.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Expect;
    const fs::path& dir = fuzz_support::EmptyScratchFolder();
    const std::string text = fuzz_support::Text(data, size);
    for (const char* name : {sdk::AdsStandInSettings::kFileName, sdk::GamesStandInSettings::kFileName,
                             sdk::SocialStandInSettings::kFileName, sdk::AnalyticsStandIn::kFileName,
                             sdk::GamesStandIn::kFileName, sdk::NotificationsStandIn::kFileName,
                             sdk::SocialStandIn::kSessionFile})
        std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << text;
    engine::PrefsStore prefs(dir);  // the stand-ins' settings are found beside the store
    engine::Prefs::Install(&prefs);

    auto loop = std::make_shared<sdk::MainLoopQueue>([] { return std::int64_t{0}; });
    const auto ads = sdk::AdsStandInSettings::Load();
    const auto gamesSettings = sdk::GamesStandInSettings::Load();
    const auto socialSettings = sdk::SocialStandInSettings::Load();
    // Whatever the files say, an answer comes a frame to ten seconds later.
    for (int frames : {ads.answerFrames, gamesSettings.answerFrames, socialSettings.answerFrames})
        Expect(frames >= 1 && frames <= sdk::kMostAnswerFrames, "a stand-in answers within its range of frames");
    Expect(ads.showFrames >= 1 && ads.showFrames <= 3600, "an advertisement stays up a minute at most");
    Expect(socialSettings.friends.size() <= sdk::SocialStandInSettings::kMostFriends, "the friends are held to their count");
    auto games = std::make_shared<sdk::GamesStandIn>(loop, gamesSettings, dir);
    auto social = std::make_shared<sdk::SocialStandIn>(loop, socialSettings, dir);
    sdk::AnalyticsStandIn analytics(dir);
    sdk::NotificationsStandIn notifications(dir, 1700000000);

    // Each writes its file again; the next start reads what was written.
    games->ReportScore(7, "fuzz");
    Expect(sdk::GamesStandIn(loop, {}, dir).bestScores() == games->bestScores(), "the games service's file reads back");
    sdk::LocalNotification n;
    n.id = 1;
    n.delaySeconds = 3600;
    notifications.Schedule(n, 1700000000);
    Expect(sdk::NotificationsStandIn(dir, 1700000000).scheduled() == notifications.scheduled(),
           "the notifications read back");
    analytics.LogEvent({"fuzz", "event", "", 0, 0});
    sdk::AnalyticsStandIn again(dir);
    again.LogEvent({"fuzz", "again", "", 0, 0});
    engine::Prefs::Install(nullptr);
    return 0;
}
