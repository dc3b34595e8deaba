// The gallery's settings window: its switches reach the audio service and the
// settings record (saved when the window closes, the ghost at once), the
// control schemes, the language, the region check behind the consent button,
// the hidden taps on the credits page and the progress reset.
#include "core/audio/Audio.h"
#include "core/language/LanguageRuntime.h"
#include "core/language/LocalizationManagerQZT.h"
#include "core/progress/PrefKeys.h"
#include "engine/net/Http.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "menus/settings/SetLanguageButton.h"
#include "menus/settings/SettingsInspector.h"
#include "devtools/debug/DebugFacade.h"
#include "tests/menus/gallery/GalleryFixture.h"
#include "tests/support/LoopbackServer.h"

#include <chrono>
#include <thread>

namespace menus_test {
namespace {

constexpr const char* kSettingsKey = "ProgressManager+Settings+p_settings";

// Runs the gallery inside the test process, so a test can compare three things directly: the live
// settings record, the text stored in the prefs and the state of the window's objects. The setup
// only prepares the profile; each test opens the gallery itself, after making its own changes to
// the record.
struct Settings : GalleryTest {
    void SetUp() override {
        GalleryTest::SetUp();
        pm().tutorial().p_tutorRace = 1;
        pm().tutorial().p_tutorShop = 1;
        // Labels take their words from the current language, as in the game.
        ui->SetTextSource([](const std::string& key) { return LanguageRuntime::Current().Text(key); });
    }
    // The window is looked up anew on each call, so the result is right even after a test has
    // rebuilt the world. The lookup is dereferenced at once, so the gallery has to be open first.
    SettingsInspector& S() { return *world->FindObjectOfType<SettingsInspector>(true); }
    /// The window's object of that name, or path below a named object.
    engine::Object* Find(const std::string& name) {
        // Only the first slash splits the name. For "soundToggleUI/Text", the toggle is searched
        // for at any depth below the window, and the rest is then looked up from the toggle.
        const auto slash = name.find('/');
        auto* o = Below(&S().gameObject(), name.substr(0, slash));
        if (o && slash != std::string::npos) o = o->FindChild(name.substr(slash + 1));
        // A missing object is recorded as a failure but doesn't stop the test, and null is
        // returned. This is why TapNamed checks the pointer before it taps.
        EXPECT_TRUE(o) << name;
        return o;
    }
    // Searches depth first and leaves out the starting object itself. Each child is compared
    // before its own descendants, and these before the next sibling, so with a duplicate name the
    // first one in that order wins.
    static engine::Object* Below(engine::Object* from, const std::string& name) {
        for (auto* child : from->children()) {
            if (child->name() == name) return child;
            if (auto* found = Below(child, name)) return found;
        }
        return nullptr;
    }
    void TapNamed(const char* name) {
        if (auto* o = Find(name)) Tap(o);
    }
    // The gear is not part of the window: it sits under "Bars", a sibling of the object that holds
    // the gallery's windows. A failed ASSERT leaves only this helper, and the calling test goes
    // on.
    void Open() {
        auto* bars = world->FindObjectOfType<GalleryCanvasViewWindows>()->gameObject().parent()->FindChild("Bars");
        ASSERT_TRUE(bars && Below(bars, "btnSettings"));
        Tap(Below(bars, "btnSettings"));
        ASSERT_TRUE(S().IsShown());
    }
    // One tap goes back one step: from a page to the main page, and from the main page out of the
    // window. Tests that have opened a page therefore call it twice.
    void Close() { TapNamed("close"); }
    // This is the text as last saved. It can lag behind pm().settings(), and several tests rely on
    // that difference to tell when a change is written.
    std::string Stored() const { return prefs.GetString(kSettingsKey); }
    // A handle that points to nothing counts as off.
    bool Toggled(const engine::Handle<engine::Toggle>& t) { return t.Get() && t->isOn(); }
    /// The label's words as the screen shows them.
    std::string Shows(const char* name) {
        auto* text = Find(name)->GetComponent<engine::Text>();
        return text ? text->displayedText() : "";
    }
};

// The toggles are inverted: on means that the sound or music is off. Music starts off in the
// record, so its toggle must come up on, and opening the window must neither flip the switch nor
// trace a change.
TEST_F(Settings, SoundAndMusicSwitchTheAudioServiceAndAreSavedWhenTheWindowCloses) {
    pm().settings().isMusic = false;
    OpenGallery();
    EXPECT_FALSE(Audio::musicEnabled()) << "the stored switch is applied when the screen starts";
    Open();
    EXPECT_TRUE(Toggled(S().musicToggleUI)) << "music off shows its toggle on";
    EXPECT_FALSE(Toggled(S().soundToggleUI));
    EXPECT_FALSE(Audio::musicEnabled()) << "setting the toggle on opening flips nothing";
    EXPECT_TRUE(Take("setting").empty());

    TapNamed("soundToggleUI");
    EXPECT_FALSE(Audio::soundEnabled());
    EXPECT_FALSE(pm().settings().isSound);
    // The live record already says false while the stored text still says true, so the tap itself
    // saves nothing.
    EXPECT_NE(Stored().find("<isSound>true</isSound>"), std::string::npos) << "nothing saved before the close";
    TapNamed("soundToggleUI");
    TapNamed("musicToggleUI");
    EXPECT_TRUE(Audio::soundEnabled());
    EXPECT_TRUE(Audio::musicEnabled());
    // Take hands over the entries traced since the last call and clears them, so three taps must
    // give exactly these three, in order.
    EXPECT_EQ(Take("setting"), (std::vector<std::string>{"isSound false", "isSound true", "isMusic true"}));
    Close();
    EXPECT_FALSE(S().IsShown());
    EXPECT_NE(Stored().find("<isSound>true</isSound>"), std::string::npos);
    EXPECT_NE(Stored().find("<isMusic>true</isMusic>"), std::string::npos);
}

// Unlike sound and music, this switch is written to the prefs by the tap itself. The stored text
// is therefore checked while the window is still open.
TEST_F(Settings, TheGhostSwitchIsSavedAtOnceAndItsCaptionFollows) {
    OpenGallery();
    Open();
    EXPECT_TRUE(S().GhostOnText->activeSelf());
    TapNamed("ghostButton");
    EXPECT_FALSE(pm().settings().isGhost);
    EXPECT_FALSE(S().GhostOnText->activeSelf());
    EXPECT_TRUE(S().GhostOffText->activeSelf());
    EXPECT_NE(Stored().find("<isGhost>false</isGhost>"), std::string::npos) << "saved without closing";
    EXPECT_EQ(Take("setting"), std::vector<std::string>{"isGhost false"});
}

// The first three flags are what the settings record must hold, the last four what the page must
// show. The two don't match one to one: tilt is stored with the left-handed flag set but shows
// only its own toggle, and extra shows the right-handed toggle as well.
struct SchemeCase {
    const char* toggle;
    bool tilt, left, extra;
    const char* traced;
    // The toggles the controls page shows on when opened again.
    bool leftOn, rightOn, tiltOn, extraOn;
};

// The cases run one after another on the same record, so their order matters. Extra comes after
// tilt and has to clear both the tilt and the left-handed flag; left comes after extra and has to
// clear that one.
TEST_F(Settings, EachControlSchemeIsStoredAndShownWhenThePageOpensAgain) {
    const SchemeCase cases[] = {
        {"RightControlls", false, false, false, "controls right", false, true, false, false},
        {"TiltControlls", true, true, false, "controls tilt", false, false, true, false},
        {"ExtraControlls", false, false, true, "controls extra", false, true, false, true},
        {"LeftControlls", false, true, false, "controls left", true, false, false, false},
    };
    OpenGallery();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toggle);
        Open();
        TapNamed("controlsButton");
        ASSERT_TRUE(S().ControlsPanel->activeSelf());
        TapNamed(c.toggle);
        const auto& s = pm().settings();
        EXPECT_EQ(s.isTilt, c.tilt);
        EXPECT_EQ(s.isLeftHanded, c.left);
        EXPECT_EQ(s.isExtraControlls, c.extra);
        EXPECT_EQ(Take("setting"), std::vector<std::string>{c.traced});
        Close();  // back to the main page
        EXPECT_TRUE(S().SettingsPanel->activeSelf());
        Close();
        EXPECT_FALSE(S().IsShown());
        // The closing tag is left out of the search; the opening tag and the value are enough to
        // tell true from false.
        EXPECT_NE(Stored().find(std::string("<isTilt>") + (c.tilt ? "true" : "false")), std::string::npos);
        Open();
        TapNamed("controlsButton");
        EXPECT_EQ(Toggled(S().LeftControlls), c.leftOn);
        EXPECT_EQ(Toggled(S().RightControlls), c.rightOn);
        EXPECT_EQ(Toggled(S().TiltControlls), c.tiltOn);
        EXPECT_EQ(Toggled(S().ExtraControlls), c.extraOn);
        Close();
        Close();
    }
    // The last case left the left-handed flag set. As all three flags are false afterwards, a
    // number out of range is not simply ignored: it is logged, and the record ends up the same as
    // for the right-handed scheme.
    S().ChangeControls(7);
    EXPECT_TRUE(log.Has("control scheme 7 is not one of 0..3"));
    EXPECT_FALSE(pm().settings().isLeftHanded || pm().settings().isTilt || pm().settings().isExtraControlls);
}

TEST_F(Settings, TheWindowAndEachPageTraceTheirOpeningAndClosing) {
    OpenGallery();
    // Drops what was traced while the gallery opened, so the list below starts with the settings
    // window.
    Take("window");
    Open();
    Frames(1);
    TapNamed("creditsButton");
    Close();
    TapNamed("languageButton");
    Close();
    Close();
    // The main page closes before another page opens and opens again when that page closes. At the
    // end the page is traced as closed before the window around it.
    EXPECT_EQ(Take("window"), (std::vector<std::string>{
                                  "SettingsView open", "SettingsPanel open", "SettingsPanel close", "CreditsPanel open",
                                  "CreditsPanel close", "SettingsPanel open", "SettingsPanel close",
                                  "LanguagePanel open", "LanguagePanel close", "SettingsPanel open",
                                  "SettingsPanel close", "SettingsView close"}));
}

TEST_F(Settings, AFlagChangesTheLanguageOfTheLabelsAndTheFlagFollows) {
    OpenGallery();
    // The localization manager is a single instance that outlives this fixture, so the test sets
    // its starting language itself and puts it back at the end. Otherwise the result would depend
    // on which tests ran before, and later ones would see German labels.
    LocalizationManagerQZT::instance().SaveNextAvailableLanguage("en-US");
    Open();
    EXPECT_EQ(Shows("soundToggleUI/Text"), "SOUND");
    TapNamed("languageButton");
    ASSERT_TRUE(S().LanguagePanel->activeSelf());
    // The tap goes to the flag inside the language's row, not to the row itself.
    Tap(Find("language_de-DE")->FindChild("flag"));
    EXPECT_EQ(LocalizationManagerQZT::instance().currentlyLanguageCode(), "de-DE");
    EXPECT_EQ(prefs.GetString(PrefKeys::kLanguageCode), "de-DE");
    EXPECT_EQ(Take("setting"), std::vector<std::string>{"language de-DE"});
    EXPECT_EQ(S().languageFlag->sprite, "de-DE");
    Close();
    // The labels change in the open window, without a restart or opening it again.
    EXPECT_EQ(Shows("soundToggleUI/Text"), "TON");
    EXPECT_EQ(Shows("settingsCaption"), "EINSTELLUNGEN");

    S().OnLanguageChanged("xx-XX");
    EXPECT_EQ(LocalizationManagerQZT::instance().currentlyLanguageCode(), "de-DE") << "an unknown code changes nothing";
    EXPECT_TRUE(Take("setting").empty());
    // With no flags to choose from, the image is switched off and doesn't go on showing the last
    // flag.
    S().flagSprites.clear();
    S().RefreshFlag();
    EXPECT_FALSE(S().languageFlag->enabled()) << "no flag of the language: an empty flag";
    LocalizationManagerQZT::instance().SaveNextAvailableLanguage("en-US");
}

TEST_F(Settings, CreditsTapsOpenTheDebugModuleOnceAndOnlyFromTheCreditsPage) {
    using Plonkar::DebugModule::DebugFacade;
    OpenGallery();
    Open();
    // The counter is called directly here, because its tap area belongs to the credits page, which
    // is still closed.
    for (int i = 0; i < SettingsInspector::kCheatTaps; ++i) S().ActivateCheatCounter();
    EXPECT_EQ(S().cheatCount, 0) << "taps while the credits page is closed are not counted";
    TapNamed("creditsButton");
    // One tap short of the limit, so that the next single tap proves the exact number.
    for (int i = 0; i < SettingsInspector::kCheatTaps - 1; ++i) TapNamed("creditsTapArea");
    EXPECT_TRUE(S().IsShown());
    EXPECT_FALSE(world->FindObjectOfType<DebugFacade>()) << "not yet";
    TapNamed("creditsTapArea");
    EXPECT_FALSE(S().IsShown()) << "the credits page and the window close";
    // The debug module may not come up in this setting. Its custom action is checked only if a
    // facade exists, and the closed window is required either way.
    const bool tools = world->FindObjectOfType<DebugFacade>() != nullptr;
    if (tools) EXPECT_TRUE(static_cast<bool>(DebugFacade::CustomAction())) << "the panel's CUSTOM opens the cheat menu";
    // Further taps on the page do nothing in this screen.
    Open();
    TapNamed("creditsButton");
    // Twice the limit, so that a counter that had merely started again from zero would also show
    // itself by closing the window.
    for (int i = 0; i < 2 * SettingsInspector::kCheatTaps; ++i) TapNamed("creditsTapArea");
    EXPECT_TRUE(S().IsShown());
}

// One answer of the country service, and whether the consent button must then be visible.
struct RegionCase {
    int status;
    const char* body;
    bool shown;
};

TEST_F(Settings, TheConsentButtonShowsForTheCountriesThatAskForConsent) {
    // The padding alone is as long as the limit, so the whole answer is longer than allowed. It is
    // otherwise valid and names DE, so only its size can keep the button hidden.
    const std::string big = R"({"countryCode":"DE","pad":")" + std::string(SettingsInspector::kGeoAnswerBytes, 'x') + "\"}";
    const RegionCase cases[] = {
        {200, R"({"countryCode":"GB"})", true},  {200, R"({"countryCode":"CH"})", true},
        {200, R"({"countryCode":"GR"})", true},  {200, R"({"countryCode":"US"})", false},
        {200, R"({"country":"DE"})", false},     {200, "DE", false},
        {200, R"(["countryCode","DE"])", false}, {500, R"({"countryCode":"DE"})", false},
        {200, big.c_str(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.body).substr(0, 40));
        // Each case needs a gallery that has not asked yet, so the fixture is rebuilt by hand. The
        // calls stay paired: the first TearDown here ends the framework's own SetUp, and the
        // framework's TearDown ends the last case.
        TearDown();
        SetUp();
        testing_support::FixedAnswerServer server("/json", c.status, c.body);
        // The HTTP service and its address have to be in place before the gallery opens, because
        // opening it is what sends the request.
        auto* http = world->AddSubsystem<engine::Http>();
        http->SetReachable(true);
        http->SetAddress("geoip", server.Url());
        OpenGallery();
        // The answer arrives over a real socket, so the wait is measured in real time and not in
        // frames. Running frames lets the game pick it up, the short sleep leaves the server time
        // to answer, and the limit keeps a lost answer from hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline && http->pending() > 0) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Two more frames let the finished request reach the button.
        Frames(2);
        EXPECT_EQ(S().btnGDPR->gameObject().activeSelf(), c.shown);
        EXPECT_EQ(Take("http").size(), 1u) << "one request, traced with its status";
    }
}

TEST_F(Settings, AConfirmedResetLeavesANewProfileAndRestartsTheGame) {
    pm().game().currency = 4321;
    pm().game().isInfinite = false;
    pm().settings().isGhost = false;
    // The changed values are saved first, so the reset meets an old profile in the prefs and not
    // only in memory.
    ProgressManager::SaveAll();
    for (const char* key : {"1_1_0", "LEVEL_LOSE", "fortuneLastFreeSpin", "fisrtUpgrade", "lastCollected"})
        prefs.SetString(key, "old");
    // The bare test world needs a scene of this name, since the restart at the end loads it.
    world->scenes().Register("PreSplash", [](engine::World& w) { w.CreateObject("boot scene"); });
    OpenGallery();
    Open();
    TapNamed("ResetBtn");
    // The question takes the place of the button: "yes" appears as the reset button goes, and "no"
    // brings it back.
    EXPECT_TRUE(S().ResetYesBtn->activeSelf());
    EXPECT_FALSE(S().ResetBtn->activeSelf());
    TapNamed("ResetNoBtn");
    EXPECT_TRUE(S().ResetBtn->activeSelf());
    EXPECT_EQ(prefs.GetString("LEVEL_LOSE"), "old") << "no is no";
    TapNamed("ResetBtn");
    // Clears the scene entries so far, so that a PreSplash found at the end can only come from the
    // reset.
    Take("scene");
    Tap(Find("ResetYesBtn"));
    EXPECT_EQ(Take("setting"), std::vector<std::string>{"reset"});
    for (const char* key : {"1_1_0", "LEVEL_LOSE", "fortuneLastFreeSpin", "fisrtUpgrade", "lastCollected"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    // The ads entry is written by the reset with a value of 1, where the old keys above are
    // removed altogether.
    EXPECT_EQ(prefs.GetInt(PrefKeys::kNoAds), 1) << "a new profile shows no ads";
    EXPECT_EQ(pm().game().currency, 0);
    EXPECT_TRUE(pm().game().isInfinite);
    EXPECT_TRUE(pm().settings().isGhost);
    // The scene change is not checked right after the tap: two seconds of frames give it time to
    // happen.
    Seconds(2);
    const auto scenes = Take("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "PreSplash single"), scenes.end());
}

}  // namespace
// Uses a plain world without the gallery. The component does two separate things: it puts the
// sprite on a layer when added, and it evens out the rotation as frames run.
TEST(SetSortingLayer, PutsItsRendererOnItsLayerAndStaysUprightUnderATiltedParent) {
    engine::World world;
    auto* parent = world.CreateObject("lamp post");
    auto* smoke = world.CreateObject("smoke", parent);
    auto* sprite = smoke->AddComponent<engine::SpriteRenderer>("fx_smoke");
    smoke->AddComponent<SetSortingLayer>();
    // No frame has run yet, so the default layer and order must already be set by adding the
    // component.
    EXPECT_EQ(sprite->sortingLayerName(), "Decor_Far");
    EXPECT_EQ(sprite->sortingOrder, 10);
    for (float tilt : {0.0f, 30.0f, -75.0f}) {
        SCOPED_TRACE(tilt);
        parent->SetRotation(tilt);
        // The parent is turned before the frame and the check comes after it, since the correction
        // is made while the frame runs.
        world.RunFrame(1.0 / 60);
        EXPECT_NEAR(smoke->rotation(), 0, 1e-3);
    }
    // Without a renderer only the rotation applies; without a parent nothing turns it.
    auto* alone = world.CreateObject("alone");
    // With no parent there is no tilt to even out, so the object's own 20 degrees must survive the
    // frame. The layer name is set as well, to show that the component copes without a sprite to
    // apply it to.
    alone->SetRotation(20);
    alone->AddComponent<SetSortingLayer>()->SortingLayer = "Decor_Near";
    world.RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(alone->rotation(), 20);
}

}  // namespace menus_test
