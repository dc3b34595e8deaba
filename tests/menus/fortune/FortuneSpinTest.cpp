// Where and when the wheel comes to rest: the fixed spin, a drag released
// and the fake spin, checked against the landing rule angle by angle, and
// the shipped art showing the won sector under the pointer.
#include "tests/menus/fortune/FortuneFixture.h"

#include <cmath>

namespace menus_test {
namespace {

// A wheel whose next sector is chosen by the test.
struct FixedWheel : FortuneBase {
    int next = 0;
    int getRandomSector() override { return next; }
};

struct FortuneSpin : MenusTest {
    FixedWheel* wheel = nullptr;
    std::vector<int> ended;
    int started = 0;

    void SetUp() override {
        MenusTest::SetUp();
        engine::Random::Shared().Seed(99);
        auto* root = world->CreateObject("fortune");
        wheel = root->AddComponent<FixedWheel>();
        wheel->wheelTransform = world->CreateObject("disc", root);
        wheel->weight = std::vector<std::uint8_t>(10, 1);
        wheel->ZeroSectorAngle = 18;
        wheel->omission = 0.8f;
        wheel->startSpeed = 900;
        wheel->OnSpinEnded.Add([this](int s) { ended.push_back(s); });
        wheel->OnSpinStarted.Add([this] { ++started; });
        Frames(1);
    }
    /// Degrees from the rest angle of `sector`, -180..180.
    float OffRest(int sector) const {
        const float rest = FortuneBase::RestAngle(wheel->ZeroSectorAngle, sector, 10);
        float d = std::fmod(wheel->CurrentAngle() - rest + 540.0f, 360.0f) - 180.0f;
        return d;
    }
    /// Frames until the spin ends (at most `limit`).
    int RunToRest(int limit = 1200) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (!ended.empty()) return i;
        }
        return -1;
    }
};

TEST_F(FortuneSpin, TheFixedSpinRestsWithinTheScatterOfItsSector) {
    const float scatter = wheel->omission * 180.0f / 10;
    for (int sector = 0; sector < 10; ++sector) {
        for (float start : {0.0f, 95.5f, 359.0f}) {
            SCOPED_TRACE("sector " + std::to_string(sector) + " from " + std::to_string(start));
            ended.clear();
            wheel->CurrentAngle(start);
            wheel->next = sector;
            wheel->DoSpin();
            EXPECT_TRUE(wheel->isSpinning());
            const int frames = RunToRest();
            EXPECT_NEAR(frames, wheel->FixedSpinTime * 60, 2);
            ASSERT_EQ(ended, std::vector<int>{sector});
            EXPECT_FALSE(wheel->isSpinning());
            EXPECT_LE(std::fabs(OffRest(sector)), scatter + 0.5f) << "at " << wheel->CurrentAngle();
        }
    }
    EXPECT_EQ(started, 30) << "each spin's first frame says it started";
}

TEST_F(FortuneSpin, TheFakeSpinTurnsUntilStoppedAndLandsWithoutScatter) {
    for (int sector : {0, 3, 7, 9}) {
        SCOPED_TRACE(sector);
        ended.clear();
        wheel->next = sector;
        wheel->DoFakeSpin();
        const float before = wheel->CurrentAngle();
        Frames(30);
        EXPECT_NEAR(std::fmod(wheel->CurrentAngle() - before + 360.0f, 360.0f), 30 * 9.0f, 0.5f)
            << "9 degrees a frame";
        EXPECT_TRUE(ended.empty());
        wheel->isFakeSpining(false);
        const int frames = RunToRest();
        ASSERT_EQ(ended, std::vector<int>{sector});
        EXPECT_NEAR(OffRest(sector), 0, 0.1f) << "at " << wheel->CurrentAngle();
        // Turned on for b degrees over b / 360 + 1 seconds, b above startSpeed * FixedSpinTime / pi.
        EXPECT_GE(frames, static_cast<int>((900 * 5 / 3.14159f - 360) / 360 * 60) + 60);
        EXPECT_LE(frames, static_cast<int>(1440.0f / 360 * 60) + 62);
    }
}

TEST_F(FortuneSpin, ADragReleasedSpinsTheWayItMovedUnlessTheLastStepIsSmall) {
    // The wheel under a canvas, its centre at the screen's middle.
    struct Case {
        const char* name;
        engine::Vec2 from, to;
        bool spins;
        float direction;
    };
    const Case cases[] = {
        {"a step counter-clockwise", {840, 360}, {830, 300}, true, 1},
        {"a step clockwise", {840, 360}, {830, 420}, true, -1},
        {"a step below a degree", {840, 360}, {840, 361}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ended.clear();
        wheel->CurrentAngle(0);
        engine::PointerEventData down;
        down.pressPosition = down.position = c.from;
        wheel->TouchBegin(down);
        EXPECT_TRUE(wheel->isDraging());
        engine::PointerEventData up = down;
        up.position = c.to;
        wheel->TouchEnd(up);
        EXPECT_FALSE(wheel->isDraging());
        EXPECT_EQ(wheel->isSpinning(), c.spins);
        if (!c.spins) continue;
        Frames(10);
        // 1800 degrees over 5 s: the first frames turn fast the way the finger went.
        const float turned = std::fmod(wheel->CurrentAngle() + 540.0f, 360.0f) - 180.0f;
        EXPECT_GT(turned * c.direction, 5);
        RunToRest();
        EXPECT_EQ(ended.size(), 1u);
    }
}

// The shipped window: at rest, the won sector's art stands under the pointer
// at the top of the wheel.
struct FortuneArt : FortuneTest {};

TEST_F(FortuneArt, TheWonSectorStandsUnderThePointer) {
    Open();
    const int n = static_cast<int>(wheel->sectors.size());
    for (int sector : {0, 4, 8}) {
        SCOPED_TRACE(sector);
        wheel->CurrentAngle(FortuneBase::RestAngle(wheel->ZeroSectorAngle, sector, n));
        Frames(1);
        auto& art = wheel->sectors[static_cast<std::size_t>(sector)]->gameObject();
        const auto centre = engine::UILayout::ScreenBounds(*wheel->wheelTransform).center();
        const auto icon = engine::UILayout::ScreenBounds(*art.FindChild("icon")).center();
        EXPECT_NEAR(icon.x, centre.x, 1) << "straight above the hub";
        EXPECT_LT(icon.y, centre.y - 50);
    }
}

}  // namespace
}  // namespace menus_test
