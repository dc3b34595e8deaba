// The windows outside the dialog stack: the no-video window (one at a time,
// the last callback, the time scale), the rate window (when it is due, the
// stars and the rate button, what each choice stores) and the mail link.
#include "engine/app/Device.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Toggle.h"
#include "menus/framework/dialogs/NoVideoAvailable.h"
#include "menus/framework/rateus/RateUs.h"
#include "menus/framework/rateus/RateUsDoubleWindow.h"
#include "menus/framework/rateus/RateUsPointers.h"
#include "menus/framework/rateus/SendMail.h"
#include "tests/menus/MenusFixture.h"

namespace menus_test {
namespace {

// The flag that RateApp() reads is a static, so it outlives any one test's fixture. It is cleared
// before and after each test, so that no test starts with a first win recorded by another.
struct PopupWindows : MenusTest {
    void SetUp() override {
        MenusTest::SetUp();
        engine::Device::SetHeadless(true);
        RateUs::previousSuccessLevelAndFirstWin = false;
    }
    void TearDown() override {
        RateUs::previousSuccessLevelAndFirstWin = false;
        MenusTest::TearDown();
    }
    int OpenRateWindows() { return static_cast<int>(world->FindObjectsOfType<RateUsDoubleWindow>().size()); }
    void CloseRateWindows() {
        // The frame after the Close() calls lets the closing settle before the next case counts
        // windows.
        for (auto* w : world->FindObjectsOfType<RateUsDoubleWindow>()) w->Close();
        Frames(1);
    }
};

TEST_F(PopupWindows, OneNoVideoWindowAndOnlyTheLastCallbackRuns) {
    int first = 0, second = 0;
    world->time().timeScale = 0;  // a paused race
    NoVideoAvailable::Show([&] { ++first; });
    // Checked before any frame runs: Show() itself has to put the scale back to 1.
    EXPECT_EQ(world->time().timeScale, 1) << "the game runs again while the window is up";
    NoVideoAvailable::Show([&] { ++second; });
    EXPECT_EQ(world->FindObjectsOfType<NoVideoAvailable>(true).size(), 1u);

    auto* window = NoVideoAvailable::window();
    ASSERT_NE(window, nullptr);
    // The two frames are looked at one by one: the content is still off after the first and on
    // after the second, so OK can only be tapped from then on.
    Frames(1);
    EXPECT_FALSE(window->content->activeSelf()) << "the content waits one more frame";
    Frames(1);
    EXPECT_TRUE(window->content->activeSelf());

    // The player presses OK.
    Tap(window->gameObject().FindChild("content/ok"));
    // The second Show() replaced the callback of the first instead of queueing behind it, so first
    // stays at 0.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(NoVideoAvailable::window(), nullptr);
    EXPECT_TRUE(world->FindObjectsOfType<NoVideoAvailable>(true).empty());
    // With no window up, Close() has nothing to do; the count staying at 1 shows that the used
    // callback is not kept for a second run.
    NoVideoAvailable::Close();
    EXPECT_EQ(second, 1) << "the callback went with the window";
}

TEST_F(PopupWindows, AWindowOpenedAgainRightAfterAClose) {
    int runs = 0;
    NoVideoAvailable::Show();
    NoVideoAvailable::Close();
    // In the same frame: a new window with its own callback, not the dying one.
    NoVideoAvailable::Show([&] { ++runs; });
    // Three frames give the closed window time to go. window() must then still point at the new
    // one, whose callback is still waiting to run.
    Frames(3);
    ASSERT_NE(NoVideoAvailable::window(), nullptr);
    NoVideoAvailable::Close();
    EXPECT_EQ(runs, 1);
}

TEST_F(PopupWindows, TheRateWindowOpensWhenDueAndOnlyOnce) {
    struct Case {
        const char* name;
        std::optional<int> rated;
        bool opens;
    };
    // A missing value, 0 and a negative number all let the window open; of the values tried here
    // only 1 keeps it shut.
    const Case cases[] = {
        {"never asked", std::nullopt, true},
        {"asked to be reminded later", 0, true},
        {"a negative value (cheat menu)", -5, true},
        {"rated or declined", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.DeleteAll();
        // std::nullopt leaves the key absent after DeleteAll(), which is not the same as storing
        // 0.
        if (c.rated) prefs.SetInt("Rated", *c.rated);
        RateUs::RateApp(15);
        EXPECT_EQ(OpenRateWindows(), 0) << "no first win recorded";
        RateUs::previousSuccessLevelAndFirstWin = true;
        RateUs::RateApp(15);
        EXPECT_EQ(OpenRateWindows(), c.opens ? 1 : 0);
        EXPECT_EQ(RateUs::previousSuccessLevelAndFirstWin, !c.opens) << "cleared only when shown";
        // Where the window opened, the flag is already used up and this call adds no second one.
        // With Rated at 1 the flag is still set, so the call meets the same refusal again.
        RateUs::RateApp(15);
        EXPECT_LE(OpenRateWindows(), 1);
        CloseRateWindows();
        // The "rated or declined" case leaves the flag set, so it is put back by hand.
        RateUs::previousSuccessLevelAndFirstWin = false;
    }
}

TEST_F(PopupWindows, TouchingAStarChoosesItAndTheOnesBefore) {
    RateUsDoubleWindow* window = RateUsDoubleWindow::Show();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->stars.size(), 5u);
    EXPECT_EQ(RateUsDoubleWindow::Show(), window) << "a second show keeps the open window";
    Frames(2);
    auto* rate = window->btnRate.Get();
    // The veil is an image on the rate button itself: half opaque while the button cannot be
    // pressed, fully transparent once a star is chosen.
    auto* veil = rate->gameObject().FindChild("Art/Trans")->GetComponent<engine::Image>();
    EXPECT_FALSE(rate->interactable);
    EXPECT_FLOAT_EQ(veil->color.a, 0.5f);

    // Index 2 is the third star, so indexes 0, 1 and 2 go on while 3 and 4 stay off.
    Tap(&window->stars[2]->gameObject());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(window->stars[i]->toggle->isOn(), i <= 2) << "star " << i + 1;
    EXPECT_TRUE(rate->interactable);
    EXPECT_FLOAT_EQ(veil->color.a, 0);

    // A star that is not the window's switches them all off.
    window->OnStartSelect(nullptr);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(window->stars[i]->toggle->isOn());
    EXPECT_FALSE(rate->interactable);
}

TEST_F(PopupWindows, EachChoiceStoresWhetherToAskAgain) {
    struct Case {
        const char* name;
        const char* button;
        int rated;
        const char* linkStart;  // "" : no link opened
    };
    // Only "later" stores 0, the value that lets RateApp() open the window again. The other three
    // store 1, which stops it for good, and that includes writing a mail.
    const Case cases[] = {
        {"rate", "window/rate", 1, "https://play.google.com/store/apps/details?id=com.grumbold.trucks"},
        {"later", "window/later", 0, ""},
        {"no", "window/no", 1, ""},
        {"write to us", "window/mail", 1, "mailto:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.DeleteAll();
        // Overwrites the link recorded by the case before, which could otherwise pass for one
        // opened by this choice.
        engine::Device::OpenURL("");
        auto* window = RateUsDoubleWindow::Show();
        Frames(2);
        // The rate button is disabled until a star is chosen, so without this the tap on
        // "window/rate" would do nothing.
        window->OnStartSelect(window->stars[4].Get());
        Tap(window->gameObject().FindChild(c.button));
        // The default of -1 tells "nothing was stored" apart from the stored 0 that "later"
        // expects.
        EXPECT_EQ(prefs.GetInt("Rated", -1), c.rated);
        EXPECT_EQ(engine::Device::lastOpenedURL().rfind(c.linkStart, 0), 0u) << engine::Device::lastOpenedURL();
        // The prefix test above accepts any link when linkStart has no characters, so these cases
        // need an exact comparison as well.
        if (!*c.linkStart) {
            EXPECT_EQ(engine::Device::lastOpenedURL(), "");
        }
        EXPECT_EQ(OpenRateWindows(), 0) << "every choice closes the window";
    }

    // Reminded later: the window comes back after the next first win.
    RateUs::previousSuccessLevelAndFirstWin = true;
    prefs.SetInt("Rated", 0);
    RateUs::RateApp(15);
    EXPECT_EQ(OpenRateWindows(), 1);
}

TEST_F(PopupWindows, TheMailLinkEscapesSpacesAsPercentTwenty) {
    SendMail::EmailUs("Grumbold/Suggestion for you", "Great game + more cars");
    const std::string link = engine::Device::lastOpenedURL();
    EXPECT_EQ(link.rfind(std::string("mailto:") + SendMail::kSupportAddresses + "?subject=", 0), 0u);
    // A plus sign can stand for a space in an escaped query. Here spaces must become %20 and a
    // real plus %2B, so no bare '+' may be left anywhere in the link.
    EXPECT_EQ(link.find('+'), std::string::npos) << link;
    EXPECT_NE(link.find("subject=Grumbold%2FSuggestion%20for%20you&body=Great%20game%20%2B%20more%20cars"),
              std::string::npos)
        << link;
    // Five line breaks, a rule of 39 dashes, then the device.
    const std::string rule = "%0A%0A%0A%0A%0A" + std::string(39, '-') + "%0A" +
                             SendMail::MyEscapeURL(engine::Device::model()) + "%0A";
    // The model name goes through the same escaping as the rest of the body, so the expected text
    // is built with MyEscapeURL() and holds on any device.
    EXPECT_NE(link.find(rule), std::string::npos) << link;
    EXPECT_EQ(SendMail::MyEscapeURL("a b+c"), "a%20b%2Bc");
}

TEST_F(PopupWindows, TheWindowsTextsComeFromTheSettingsInTheCurrentLanguage) {
    EXPECT_EQ(RateUs::r_title(), "RATE US");
    EXPECT_EQ(RateUs::r_later(), "LATER");
    EXPECT_EQ(RateUs::r_url(), RateUsSettings::instance().url_android);
    // A key that the language tables do not know is shown as it is.
    EXPECT_EQ(RateUs::getLocalizedText("Not a key"), "Not a key");
}

// A plain TEST, because it needs no world: only a log to look into and a data sandbox in which the
// settings file is missing.
TEST(RateUsSettingsFile, AMissingFileGivesEmptyTexts) {
    testing_support::LogCapture log;
    testing_support::DataSandbox box;
    // Drops settings that an earlier test may have loaded, so that the read below takes place
    // inside the sandbox.
    RateUsSettings::Reset();
    EXPECT_EQ(RateUs::r_title(), "");
    EXPECT_EQ(RateUs::r_url(), "");
    EXPECT_TRUE(log.Has("RateUsSettings")) << log.All();
    // Drops the empty settings too; otherwise a later test would get blank texts from them.
    RateUsSettings::Reset();
}

}  // namespace
}  // namespace menus_test
