/*
 * Connects the game to the platform's games service: sign-in, achievements, leaderboards and the
 * cloud save. The login flag, the loaded save's data and the hooks live in one state record per
 * running game, and the hooks let other code supply the login check, the snapshot and the prompt.
 * Init activates the service once, and the calls that need the service do nothing when no game is
 * running. Cloud save calls first ask the login hook, not the stored login flag.
 */
#include "services/games/GameCenterWrapper.h"

#include "core/progress/PrefKeys.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "services/sdk/PlatformSdks.h"

namespace {

// Held by the current PlatformSdks, so hooks and subscriptions belong to that game and must be set
// again for another one.
struct GameCenterState {
    bool isInited = false;
    bool _isLoggedIn = false;
    GameCenterWrapper::Hooks hooks;
    services::Event<> onAvailableSaveFound;
    std::string loadedCloudProgress;
    int loadedLevelNum = 0;
    int loadedLevelCoins = 0;
};

GameCenterState& State() {
    if (auto* sdks = sdk::PlatformSdks::Current()) return sdks->State<GameCenterState>();
    // No game is running: a scratch state that nothing keeps.
    static GameCenterState scratch;
    // Wiped on each call, so a hook or subscription stored without a running game is gone at the
    // next access. A reference from an earlier call points to this same object and sees the wipe.
    scratch = GameCenterState{};
    return scratch;
}

sdk::GamesStandIn* Service() {
    auto* sdks = sdk::PlatformSdks::Current();
    return sdks ? &sdks->games() : nullptr;
}

// A hook that is not set counts as not logged in.
bool LoginToGp() {
    auto& hook = State().hooks.loginToGp;
    return hook && hook();
}

}  // namespace

// Ids issued by the games service for this game.
const std::string GameCenterWrapper::LEADERBOARD_HIGHSCORE = "CgkIgrmbld0SEAIQLC";
const std::string GameCenterWrapper::LEADERBOARD_KILLS = "CgkIgrmbld0SEAIQLK";
const std::string GameCenterWrapper::ACH_ROCKETEER = "CgkIgrmbld0SEAIQ01";
const std::string GameCenterWrapper::ACH_HUNTER = "CgkIgrmbld0SEAIQ02";
const std::string GameCenterWrapper::ACH_STRONGMAN = "CgkIgrmbld0SEAIQ03";
const std::string GameCenterWrapper::ACH_VALIANT = "CgkIgrmbld0SEAIQ04";
const std::string GameCenterWrapper::ACH_UNSTOPPABLE = "CgkIgrmbld0SEAIQ05";
const std::string GameCenterWrapper::ACH_DECUMAN = "CgkIgrmbld0SEAIQ06";
const std::string GameCenterWrapper::ACH_JUGGERNAUT = "CgkIgrmbld0SEAIQ07";
const std::string GameCenterWrapper::ACH_FLIPPER = "CgkIgrmbld0SEAIQ08";
const std::string GameCenterWrapper::ACH_ACE = "CgkIgrmbld0SEAIQ09";
const std::string GameCenterWrapper::ACH_TRAINE_MECHANIC = "CgkIgrmbld0SEAIQ10";
const std::string GameCenterWrapper::ACH_JUNIOR_MECHANIC = "CgkIgrmbld0SEAIQ11";
const std::string GameCenterWrapper::ACH_SENIOR_MECHANIC = "CgkIgrmbld0SEAIQ12";
const std::string GameCenterWrapper::ACH_CHAMPION = "CgkIgrmbld0SEAIQ13";
const std::string GameCenterWrapper::ACH_MAGNAT = "CgkIgrmbld0SEAIQ14";
const std::string GameCenterWrapper::ACH_ROAD_ROLLER = "CgkIgrmbld0SEAIQ15";
const std::string GameCenterWrapper::ACH_BULLDOZER = "CgkIgrmbld0SEAIQ16";
const std::string GameCenterWrapper::ACH_BERSERKER = "CgkIgrmbld0SEAIQ17";
const std::string GameCenterWrapper::ACH_SURVIVOR = "CgkIgrmbld0SEAIQ18";

const std::vector<GameCenterWrapper::Achievement>& GameCenterWrapper::achievements() {
    using T = AchievementType;
    // The number is the value at which the achievement is reached. The table is built on the first
    // call and uses the id strings above, so it must not be requested from another file's static
    // initialiser, which may run before those strings exist.
    static const std::vector<Achievement> table = {
        {T::ROCKETEER, ACH_ROCKETEER, 100},
        {T::HUNTER, ACH_HUNTER, 1000},
        {T::STRONGMAN, ACH_STRONGMAN, 1},
        {T::VALIANT, ACH_VALIANT, 1},
        {T::UNSTOPPABLE, ACH_UNSTOPPABLE, 1},
        {T::DECUMAN, ACH_DECUMAN, 1},
        {T::JUGGERNAUT, ACH_JUGGERNAUT, 1},
        {T::FLIPPER, ACH_FLIPPER, 5},
        {T::ACE, ACH_ACE, 50},
        {T::TRAINE_MECHANIC, ACH_TRAINE_MECHANIC, 10},
        {T::JUNIOR_MECHANIC, ACH_JUNIOR_MECHANIC, 34},
        {T::SENIOR_MECHANIC, ACH_SENIOR_MECHANIC, 72},
        {T::CHAMPION, ACH_CHAMPION, 1},
        {T::MAGNAT, ACH_MAGNAT, 10000},
        {T::ROAD_ROLLER, ACH_ROAD_ROLLER, 10},
        {T::BULLDOZER, ACH_BULLDOZER, 100},
        {T::BERSERKER, ACH_BERSERKER, 9},
        {T::SURVIVOR, ACH_SURVIVOR, 15},
    };
    return table;
}

GameCenterWrapper::Hooks& GameCenterWrapper::hooks() { return State().hooks; }

void GameCenterWrapper::Init() {
    auto& state = State();
    auto* service = Service();
    // Leaves the flag unset when there is no service, so Init can be called again once a game
    // runs.
    if (state.isInited || !service) return;
    state.isInited = true;
    service->Activate();
    // Signs in at start-up only if the stored preference is above 0; otherwise Connect has to be
    // called separately.
    if (engine::Prefs::Current().GetInt(PrefKeys::kGpConnected, PrefKeys::kGpConnectedDefault) > 0) Connect();
}

void GameCenterWrapper::Connect() {
    // The result is ignored here, and the login flag changes through SetIsLoggedIn.
    if (auto* service = Service()) service->Authenticate([](bool) {});
}

bool GameCenterWrapper::isLoggedIn() { return State()._isLoggedIn; }
void GameCenterWrapper::SetIsLoggedIn(bool value) { State()._isLoggedIn = value; }

void GameCenterWrapper::AchievementUpdate(AchievementType type, int currentValue) {
    for (const auto& a : achievements()) {
        if (a.Type != type) continue;
        // No partial progress is sent. FLIPPER has the value 5, so 4 returns here, while 5 or more
        // reports 100.0. Nothing records that it was reported, so a later call with 6 reports it
        // again.
        if (currentValue < a.Value) return;
        if (auto* service = Service()) service->ReportProgress(a.Id, 100.0);
        return;
    }
}

void GameCenterWrapper::LeaderboardHighscoreSubmit(int newValue) {
    if (auto* service = Service()) service->ReportScore(newValue, LEADERBOARD_HIGHSCORE);
}

void GameCenterWrapper::LeaderboardKillsSubmit(int newValue) {
    if (auto* service = Service()) service->ReportScore(newValue, LEADERBOARD_KILLS);
}

void GameCenterWrapper::LeaderboardUIShow() {
    if (auto* service = Service()) service->ShowLeaderboardsUI();
}

void GameCenterWrapper::AchievementsShow() {
    if (auto* service = Service()) service->ShowAchievementsUI();
}

void GameCenterWrapper::LeaderboardsReset() {
    if (auto* service = Service()) service->ResetLeaderboards();
}

void GameCenterWrapper::AchievementsReset() {
    if (auto* service = Service()) service->ResetAchievements();
}

void GameCenterWrapper::ShowGAmeSavesUI() {}

void GameCenterWrapper::SaveGameSave() {
    // The login hook comes first, so the snapshot is not built for a player who is not signed in.
    if (!LoginToGp()) return;
    engine::Log::Info("SaveGameSave");
    auto& hook = State().hooks.cloudSnapshotXml;
    const std::string snapshot = hook ? hook() : std::string();
    // A missing hook also gives an empty text, and stopping here keeps an empty snapshot from
    // being committed to the saved game.
    if (snapshot.empty()) return;
    if (auto* service = Service()) service->CommitSavedGame(kSavedGameName, snapshot);
}

// Asks the login hook once per frame with no time limit, so it runs until login succeeds or the
// routine is stopped. LoadGameSaves then asks the hook once more, so the hook must bear repeated
// calls.
engine::Routine GameCenterWrapper::WaitForGameCenter() {
    engine::Log::Info("WAITING FOR GAME_CENTER");
    while (!LoginToGp()) co_await engine::NextFrame();
    engine::Log::Info("WAITING FOR GAME_CENTER_COMPLETED");
    LoadGameSaves();
}

void GameCenterWrapper::LoadGameSaves() {
    if (!LoginToGp()) {
        engine::Log::Info(">>>>>> LOADING PROGRESS FALSE (NOT LOGIN TO GP)");
        return;
    }
    engine::Log::Info(">>>>>> LOADING PROGRESS");
    OpenSavedGame(kSavedGameName);
}

void GameCenterWrapper::OpenSavedGame(const std::string& /*filename*/) { engine::Log::Info(">>>>>> OpenSavedGame"); }

void GameCenterWrapper::ShowCloudProgress() {
    auto& state = State();
    // The level and coins travel as plain numbers through the hook, which keeps this code
    // independent of the prompt itself.
    if (state.hooks.showCloudProgress) state.hooks.showCloudProgress(state.loadedLevelNum, state.loadedLevelCoins);
    else engine::Log::Warning("the cloud progress prompt is not available");
}

void GameCenterWrapper::ReplaceLocalSaveFromCloud() {
    auto& state = State();
    // Without loaded progress or without a hook the local save stays untouched, so an empty text
    // never replaces it.
    if (state.loadedCloudProgress.empty() || !state.hooks.replaceLocalSave) return;
    state.hooks.replaceLocalSave(state.loadedCloudProgress);
}

services::Event<>& GameCenterWrapper::OnAvailableSaveFound() { return State().onAvailableSaveFound; }
int GameCenterWrapper::loadedLevelNum() { return State().loadedLevelNum; }

// Copies a fixed-size piece of the drawn screen, pixel for pixel and without scaling. With no
// renderer or no graphics to read, the picture is returned as it was constructed.
engine::Picture GameCenterWrapper::getScreenshot() {
    engine::Picture shot(kScreenshotWidth, kScreenshotHeight);
    auto* world = engine::World::Current();
    auto* render = world ? world->GetSubsystem<engine::RenderSystem>() : nullptr;
    if (!render) return shot;
    // Prefers the live graphics and falls back to an offscreen drawing of the world when there are
    // none.
    engine::Graphics* screen = render->graphics() ? render->graphics() : render->Offscreen(*world);
    if (!screen) return shot;
    const auto bytes = screen->ReadPixels();
    const auto drawn = engine::Picture::FromRgba8TopDown(screen->width(), screen->height(), bytes.data());
    // Bounded by both pictures: a larger screen is cropped, and a smaller one leaves the remaining
    // pixels of the shot as they were. With a shot 100 wide and a screen 80 wide, columns 80 to 99
    // are not written.
    for (int y = 0; y < kScreenshotHeight && y < drawn.height(); ++y)
        for (int x = 0; x < kScreenshotWidth && x < drawn.width(); ++x) shot.SetPixel(x, y, drawn.GetPixel(x, y));
    shot.Apply();
    return shot;
}
int GameCenterWrapper::loadedLevelCoins() { return State().loadedLevelCoins; }
