// Friends' pictures on the level map: each row in the slot of the level its
// score reaches, shared slots cycling, moves and deletions, log-out and back,
// a failed picture that keeps nobody else off the map; and the wipe between
// two pictures, whole for every corner and safe for pictures of other sizes.
#include "engine/net/Http.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIRenderBridge.h"
#include "services/sdk/PlatformSdks.h"
#include "services/social/AnimatedRawImage.h"
#include "services/social/FBAvatarsManager.h"
#include "tests/menus/gallery/GalleryFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PictureFiles.h"

#include <SDL.h>

#include <chrono>
#include <set>
#include <thread>

namespace menus_test {
namespace {

using namespace testing_support;

const engine::Color32 kBlue{40, 90, 220, 255}, kRed{220, 40, 40, 255}, kGreen{40, 200, 60, 255};

TEST(AvatarSlots, AScoreStandsAtTheLevelNumberItReaches) {
    for (auto [score, level] : {std::pair{101, 1}, {109, 9}, {201, 10}, {205, 14}, {409, 36}, {0, -9}, {50, 41}})
        EXPECT_EQ(FBAvatarsManager::ConvertToLocalLevel(score), level) << score;
}

struct FriendsAvatars : GalleryTest {
    LoopbackServer server;
    const std::string me = "100000000000001";

    void SetUp() override {
        GalleryTest::SetUp();
        auto serve = [this](const std::string& id, engine::Color32 c) {
            const std::string png = PngBytes(Plain(100, 100, c));
            server.server().Get("/" + id + "/picture", [png](const httplib::Request&, httplib::Response& res) {
                res.set_content(png, "image/png");
            });
        };
        serve(me, kBlue);
        serve("301", kRed);
        serve("302", kGreen);
        server.server().Get("/303/picture", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Start();
        world->AddSubsystem<engine::Http>()->SetAddress("pictures", server.Url());
    }
    sdk::SocialStandIn& Social() { return sdk::PlatformSdks::Current()->social(); }
    FBAvatarsManager& Map() { return *world->FindObjectOfType<FBAvatarsManager>(true); }
    FBAvatarsManager::FBAvatarHolder& Slot(int number) {
        for (auto& s : Map().avatars)
            if (s.number == number) return s;
        throw std::runtime_error("no slot");
    }
    bool Shown(int number) {
        auto& s = Slot(number);
        return s.go->activeInHierarchy() && s.frameOver->activeSelf();
    }
    std::vector<int> ShownSlots() {
        std::vector<int> out;
        for (auto& s : Map().avatars)
            if (s.go->activeInHierarchy()) out.push_back(s.number);
        return out;
    }
    /// The colour the slot's picture shows in its middle.
    engine::Color32 Colour(int number) {
        auto* raw = Slot(number).go->GetComponent<engine::RawImage>();
        return raw && raw->texture ? raw->texture->GetPixel(50, 50) : engine::Color32{};
    }
    /// Frames until nothing is downloading (real time passes for the server).
    void Settle() {
        for (int i = 0; i < 400; ++i) {
            Frames(1);
            bool loading = false;
            for (auto& u : FBManager::users()) loading |= u->pictureState == FBUserScore::PictureState::Loading;
            if (!loading && i > 8) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        FAIL() << "pictures still loading";
    }
    void LogIn() {
        FBManager::LogIn();
        Frames(5);
        FBManager::LogIn();
        Frames(8);
        Settle();
    }
};

TEST_F(FriendsAvatars, EachPlayerStandsAtTheirLevelAndAFailedPictureKeepsNobodyElseOff) {
    Set(2, 5, true, false);  // the player's score: 205
    for (int p = 1; p <= 2; ++p)
        for (int l = 1; l <= (p == 1 ? 9 : 4); ++l) Set(p, l, true, true);
    Social().SetRow({"301", "Ann", 205});
    Social().SetRow({"302", "Bob", 103});
    Social().SetRow({"303", "Cid", 308});  // no picture to be had
    OpenGallery();
    EXPECT_TRUE(ShownSlots().empty()) << "not logged in";
    LogIn();
    EXPECT_EQ(ShownSlots(), (std::vector<int>{3, 14}));
    EXPECT_TRUE(Shown(14));
    EXPECT_FALSE(Slot(24).go->activeInHierarchy()) << "the friend without a picture";
    ASSERT_EQ(Slot(14).users.size(), 2u) << "the player and Ann share level 14";
    // The slot shows one of the two and, a wipe and three seconds on, the other.
    std::set<std::string> seen;
    int changes = 0;
    engine::Color32 last = Colour(14);
    for (int i = 0; i < 20; ++i) {
        Seconds(0.5);
        const auto now = Colour(14);
        if (now == kBlue) seen.insert("blue");
        if (now == kRed) seen.insert("red");
        changes += (now == kBlue || now == kRed) && now != last && (last == kBlue || last == kRed);
        if (now == kBlue || now == kRed) last = now;
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GE(changes, 2) << "it keeps cycling";
    EXPECT_EQ(Colour(3), kGreen);
    Seconds(3);
    EXPECT_EQ(Colour(3), kGreen) << "a slot of one picture stays still";
}

TEST_F(FriendsAvatars, AFriendMovesOnADeletedScoreShowsNowhereAndLogOutHidesAll) {
    Social().SetRow({"301", "Ann", 102});
    OpenGallery();
    LogIn();
    EXPECT_EQ(ShownSlots(), (std::vector<int>{1, 2}));
    Social().SetRow({"301", "Ann", 106});
    FBManager::LoadAppScores();
    Frames(8);
    EXPECT_EQ(ShownSlots(), (std::vector<int>{1, 6})) << "the old slot empties and hides";
    EXPECT_TRUE(Slot(2).users.empty());
    FBManager::DeletePlayerScores();
    Frames(8);
    FBManager::LoadAppScores();
    Frames(8);
    EXPECT_EQ(ShownSlots(), std::vector<int>{6}) << "a deleted score stands nowhere";
    FBManager::LogOut();
    Frames(1);
    EXPECT_TRUE(ShownSlots().empty());
    FBManager::LogIn();
    Frames(8);
    EXPECT_EQ(ShownSlots(), (std::vector<int>{1, 6})) << "logging in again refills them";
}

TEST_F(FriendsAvatars, ASecondVisitShowsThePicturesAtOnce) {
    Social().SetRow({"302", "Bob", 104});
    OpenGallery();
    LogIn();
    ASSERT_EQ(ShownSlots(), (std::vector<int>{1, 4}));
    world->scenes().LoadScene("Levels");
    Frames(3);
    EXPECT_EQ(ShownSlots(), (std::vector<int>{1, 4})) << "the rows keep their pictures between scenes";
}

// Logged in and left alone, the gallery in a window is drawn again only where
// it changed, through every wipe of a shared slot's pictures, and each frame
// so drawn is the frame drawn whole.
TEST_F(FriendsAvatars, AtRestInAWindowTheGalleryIsDrawnAgainOnlyWhereItChanged) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // SDL's software window renderer, whatever display there is
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("gallery", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    {
        std::unique_ptr<engine::Graphics> g = engine::Graphics::ForWindow(window, false);
        ASSERT_TRUE(g);
        ASSERT_TRUE(g->keepsShownFrame());
        world->screen() = {640, 360};
        world->AddSubsystem<engine::UIRenderBridge>();
        world->AddSubsystem<engine::RenderSystem>(g.get());
        std::uint64_t presented = 0;
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                Frames(1);
                g->Present();
                ++presented;
            }
        };
        Set(1, 3, true, false);  // the player's score: 103, Ann's too
        Set(1, 1, true, true);
        Set(1, 2, true, true);
        Social().SetRow({"301", "Ann", 103});
        OpenGallery();
        LogIn();
        ASSERT_EQ(Slot(3).users.size(), 2u);
        frames(120);  // past the pictures' coming and the map's settling
        const auto* display = Slot(3).go->GetComponent<AnimatedRawImage>();
        ASSERT_TRUE(display && display->texture);
        const std::uint64_t version = display->texture->version();
        const std::uint64_t before = presented, inPart = g->framesDrawnInPart(), again = g->framesShownAgain();
        // Until the next wipe begins (a wipe and its pause take under 5 s),
        // then on into it, each frame drawn in part compared with it drawn whole.
        for (int i = 0; i < 300 && display->texture->version() == version; ++i) frames(1);
        ASSERT_NE(display->texture->version(), version) << "no wipe came";
        g->SetRepaintCheck(true);
        frames(30);
        EXPECT_EQ(g->framesDrawnInPart() - inPart + g->framesShownAgain() - again, presented - before)
            << "frames drawn whole at rest";
        EXPECT_GE(g->repaintCheck().frames, 30u);
        EXPECT_EQ(g->repaintCheck().differingPixels, 0u);
        world.reset();
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The wipe between two pictures.
struct Wipe : MenusTest {
    engine::Object* Display(const std::vector<std::shared_ptr<engine::Picture>>& pictures) {
        auto* canvas = world->CreateObject("canvas");
        auto* o = world->CreateObject("avatar", canvas);
        o->AddComponent<engine::RawImage>();
        AnimatedRawImage::SetAnimatedTextures(*o, pictures);
        return o;
    }
};

TEST_F(Wipe, EveryCornerWipesThePictureWholeIn201DiagonalsAnd68Steps) {
    auto a = std::make_shared<engine::Picture>(Plain(100, 100, kBlue));
    auto b = std::make_shared<engine::Picture>(Pattern(100, 100));
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        auto* o = Display({a});
        auto* d = o->GetComponent<AnimatedRawImage>();
        d->textures = {a, b};
        d->currentImage = 1;
        const auto before = d->texture->version();
        const auto id = d->StartRoutine(d->Diagonalic(type));
        int steps = 0;
        while (d->IsRoutineRunning(id) && steps < 500) {
            world->RunFrame(0.0201);  // one physics step a frame
            ++steps;
        }
        EXPECT_NEAR(steps, 68, 1) << "a wait at every third of 201 diagonals";
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) ASSERT_EQ(d->texture->GetPixel(x, y), b->GetPixel(x, y)) << x << "," << y;
        EXPECT_GT(d->texture->version(), before) << "uploaded";
        world->Destroy(o->parent());
        Frames(1);
    }
}

TEST_F(Wipe, PicturesOfOtherSizesAreNeverReadOrWrittenPastTheirEnds) {
    auto big = std::make_shared<engine::Picture>(Pattern(160, 40));
    auto small = std::make_shared<engine::Picture>(Plain(30, 70, kRed));
    auto* o = Display({big, small});
    auto* d = o->GetComponent<AnimatedRawImage>();
    EXPECT_EQ(d->texture->width(), 160) << "the working picture takes the first's size";
    Seconds(8);  // the first wipe (of the shown picture), three seconds, the second wipe
    EXPECT_EQ(d->currentImage, 1);
    EXPECT_EQ(d->texture->width(), 160);
    EXPECT_EQ(d->texture->GetPixel(10, 10), kRed) << "the part both share is wiped";
    EXPECT_EQ(d->texture->GetPixel(100, 10), big->GetPixel(100, 10)) << "beyond the small picture nothing changes";
    AnimatedRawImage::SetAnimatedTextures(*o, {});
    EXPECT_TRUE(log.Has("Array of texture must be not null!"));
}

}  // namespace
}  // namespace menus_test
