// The shared screen widgets: the fader (allowed or not, real or game time,
// the root's end state, exceptions), the reward pop-up (sign, icon, sound,
// animation and its end), the window word source, the design height of the
// second toolkit, the flip-book image, the sprite veil and the number texts.
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/lite/UIRoot.h"
#include "engine/ui/lite/UISprite.h"
#include "menus/framework/widgets/FateOutGraphic.h"
#include "menus/framework/dialogs/GoldPanel.h"
#include "menus/framework/widgets/ImageSpriteAnimation.h"
#include "menus/framework/widgets/PushBtn.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/framework/widgets/UIFader.h"
#include "menus/framework/building/UIRootAdjustment.h"
#include "menus/framework/widgets/interfacesLocalizator.h"
#include "core/language/LocalizationManagerQZT.h"

#include <set>
#include "tests/menus/MenusFixture.h"

namespace menus_test {
namespace {

struct ScreenWidgets : MenusTest {
    /// A canvas with two images under a group root.
    engine::Object* Group(engine::Image** first = nullptr, engine::Image** second = nullptr) {
        auto* canvas = world->CreateObject("canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* root = world->CreateObject("group", canvas);
        root->AddComponent<engine::RectTransform>();
        auto* a = world->CreateObject("a", root)->AddComponent<engine::Image>();
        auto* b = world->CreateObject("b", root)->AddComponent<engine::Image>();
        // Both pointers are optional. The group is the return value because the tests hand it over
        // as the fade root and watch it being switched on and off.
        if (first) *first = a;
        if (second) *second = b;
        return root;
    }
    // Reads the colour as it is drawn, while the checks on tint() read the colour set on the
    // widget. FadeNative is checked through both.
    static float Alpha(engine::Graphic* g) { return g->DrawnColor().a; }
};

TEST_F(ScreenWidgets, AFaderThatMayNotFadeStartsAndRecordsNothing) {
    engine::Image* a = nullptr;
    auto* root = Group(&a);
    auto* fader = UIFader::instance();
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->gameObject().parent()->name(), "AutoSinglentons");
    // Has to be set before Fade(), since the refusal is decided when a fade is asked for: nothing
    // starts and no routine is recorded.
    fader->canFade = false;
    FadeSettings s;
    s.fadeGroupRoot = root;
    s.startAlpha = 1;
    s.endAlpha = 0;
    s.fadeTime = 0.1f;
    fader->Fade(s);
    // Five times the fade time, so a fade that had started after all would have reached 0 and
    // switched the root off by now.
    Seconds(0.5);
    EXPECT_TRUE(fader->fadingRoutines.empty());
    EXPECT_FLOAT_EQ(Alpha(a), 1);
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(ScreenWidgets, AFadeInRealTimeTakesTheSameAtAnyTimeScale) {
    struct Case {
        const char* name;
        double timeScale;
        bool ignoreTimeScale;
        double expectedSeconds;  // real seconds until the root goes off
    };
    // Game time advances by real time multiplied by the scale, so a fade of 0.1 s at scale 0.5
    // needs 0.1 / 0.5 = 0.2 real seconds. With ignoreTimeScale set, the scale drops out, even at
    // 0.
    const Case cases[] = {
        {"real time at scale 1", 1.0, true, 0.1},
        {"real time at scale 0.5", 0.5, true, 0.1},
        {"real time while the game stands still", 0.0, true, 0.1},
        {"game time at scale 0.5 takes twice as long", 0.5, false, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so that neither the time scale nor a fade of the case
        // before carries over.
        StartWorld();
        engine::Image* a = nullptr;
        auto* root = Group(&a);
        world->time().timeScale = c.timeScale;
        FadeSettings s;
        s.fadeGroupRoot = root;
        s.startAlpha = 1;
        s.endAlpha = 0;
        s.fadeTime = 0.1f;
        s.ignoreTimeScale = c.ignoreTimeScale;
        // Asks for the root to be off at the end, which is the signal the loop below waits for.
        s.activateRoot = false;
        UIFader::instance()->Fade(s);
        int frames = 0;
        // The limit of 120 frames turns a fade that never ends into a failed check instead of a
        // test that hangs.
        while (root->activeSelf() && frames < 120) {
            Frames(1);
            ++frames;
        }
        // The last step reaches 1, and the end is written on the next frame.
        EXPECT_NEAR(frames * kFrame, c.expectedSeconds, 2.5 * kFrame);
        EXPECT_FLOAT_EQ(a->tint().a, 0);
    }
}

TEST_F(ScreenWidgets, AFadeLeavesTheRootAsAskedAndTheExceptionsAlone) {
    struct Case {
        const char* name;
        float from, to;
        bool activateRoot;
    };
    for (const auto& c : {Case{"fade out, root off", 1, 0, false}, Case{"fade in, root on", 0, 1, true}}) {
        SCOPED_TRACE(c.name);
        StartWorld();
        engine::Image *a = nullptr, *kept = nullptr;
        auto* root = Group(&a, &kept);
        // The root starts in the opposite of the state asked for, so the final check can only pass
        // if the fader switches it. For the fade-in this also means that Fade() has to turn the
        // root on first.
        root->SetActive(!c.activateRoot);
        // 0.7 is neither the start nor the end value of either case, so any write by the fader to
        // this image would show.
        kept->SetTint(kept->tint().WithAlpha(0.7f));
        FadeSettings s;
        s.fadeGroupRoot = root;
        s.startAlpha = c.from;
        s.endAlpha = c.to;
        s.fadeTime = 0.2f;
        s.activateRoot = c.activateRoot;
        s.fadeExceptions = {kept};
        UIFader::instance()->Fade(s);
        EXPECT_TRUE(root->activeSelf()) << "the root is on while it fades";
        // Six frames land inside the 0.2 s fade. The wide band from 0.1 to 0.9 proves that there
        // are steps in between without fixing the exact curve.
        Frames(6);
        const float mid = a->tint().a;
        EXPECT_GT(mid, 0.1f);
        EXPECT_LT(mid, 0.9f);
        EXPECT_FLOAT_EQ(kept->tint().a, 0.7f);
        Seconds(0.5);
        EXPECT_EQ(root->activeSelf(), c.activateRoot);
        EXPECT_FLOAT_EQ(a->tint().a, c.to);
        EXPECT_FLOAT_EQ(kept->tint().a, 0.7f);
        // The entry of a finished fade stays in the list, so its size says that one was started,
        // not that one is still running.
        EXPECT_EQ(UIFader::instance()->fadingRoutines.size(), 1u);
    }
}

TEST_F(ScreenWidgets, AFadeWithoutARootOrWithADeadWidgetGoesOnSafely) {
    engine::Image *a = nullptr, *b = nullptr;
    auto* root = Group(&a, &b);
    FadeSettings none;
    none.fadeTime = 0.1f;
    // A request without a root must be dropped without harm. It comes first so that the real fade
    // below also proves that the fader still works after it.
    UIFader::instance()->Fade(none);
    FadeSettings s;
    s.fadeGroupRoot = root;
    s.startAlpha = 1;
    s.endAlpha = 0;
    s.fadeTime = 0.2f;
    UIFader::instance()->Fade(s);
    Frames(3);
    // The image goes away in the middle of the fade. The steps that follow have to pass over it
    // and still bring the other image to 0 and switch the root off.
    world->DestroyImmediate(&b->gameObject());
    Seconds(0.4);
    EXPECT_FLOAT_EQ(a->tint().a, 0);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(ScreenWidgets, FadeNativeCrossFadesAndLeavesARootWithoutWidgetsAlone) {
    // A root without widgets: nothing changes, the root is never switched off.
    auto* bare = world->CreateObject("bare");
    // The arguments after the root are the start alpha, the end alpha, the time and the root's end
    // state. That state is false here, yet the root stays on because there is nothing under it to
    // fade.
    UIFader::instance()->FadeNative(bare, 1, 0, 0.1f, false, nullptr, true);
    Seconds(0.3);
    EXPECT_TRUE(bare->activeSelf());

    // A fade-in from nothing ends showing the widget's own colour, and the root on.
    engine::Image* a = nullptr;
    auto* root = Group(&a);
    root->SetActive(false);
    UIFader::instance()->FadeNative(root, 0, 1, 0.2f, true, nullptr, true);
    // Both checks come before any frame: the root is on at once and the image is already drawn at
    // 0, so it never flashes up at full strength before the fade begins.
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(a), 0);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Alpha(a), 1);
    EXPECT_TRUE(root->activeSelf());

    // A fade-out that switches the root off once its time has passed, even while paused.
    world->time().timeScale = 0;
    UIFader::instance()->FadeNative(root, 1, 0, 0.2f, false, nullptr, true);
    // Half of the 0.2 s has passed, so the root must still be on; the next wait brings the total
    // to 0.3 s, past the end.
    Seconds(0.1);
    EXPECT_TRUE(root->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FLOAT_EQ(a->tint().a, 0);
}

TEST_F(ScreenWidgets, StoppingTheFaderKeepsWhatWasReached) {
    engine::Image* a = nullptr;
    auto* root = Group(&a);
    FadeSettings s;
    s.fadeGroupRoot = root;
    s.startAlpha = 1;
    s.endAlpha = 0;
    s.fadeTime = 0.5f;
    UIFader::instance()->Fade(s);
    // Half of the 0.5 s fade, so the alpha should be about 1 - 0.25 / 0.5 = 0.5; the tolerance of
    // 0.1 allows for the frame steps.
    Seconds(0.25);
    UIFader::instance()->StopFade();
    const float reached = a->tint().a;
    // Much longer than the rest of the fade would have taken, so a routine still alive would show
    // in the alpha or in the root's state.
    Seconds(1);
    EXPECT_FLOAT_EQ(a->tint().a, reached);
    EXPECT_NEAR(reached, 0.5f, 0.1f);
    EXPECT_TRUE(root->activeSelf()) << "the end state is never applied";
}

TEST_F(ScreenWidgets, APressedControlClicks) {
    auto* canvas = build::Canvas(*world, "canvas", 0);
    auto* button = build::Button(*world, "play", canvas, "button", {0, 0}, {200, 80}, "PLAY");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->gameObject().AddComponent<PushBtn>();
    Frames(1);
    // Take() hands over the recorded entries and empties the record, so only the sounds of the two
    // taps are counted below.
    Take("sound");
    Tap(&button->gameObject());
    // Tapped again with no wait in between: the second press must make its own sound and not be
    // swallowed by the first.
    Tap(&button->gameObject());
    EXPECT_EQ(clicks, 2) << "the click stays with the button";
    EXPECT_EQ(Take("sound"), (std::vector<std::string>{"btn_push", "btn_push"})) << "overlapping presses each sound";
}

TEST_F(ScreenWidgets, TheRewardPopUpAnnouncesTheAmountAndClosesAtItsAnimationsEnd) {
    struct Case {
        const char* name;
        float amount;
        int kind;
        const char* sign;
        const char* state;
        const char* icon;
        const char* value;
    };
    // The sign and the animation follow the amount: above 0 gives "+" and UP, while 0 gives "-"
    // and DOWN. Kinds 0, 1 and 2 choose coin, bitcoin and rocket, and 3 falls through to the
    // rocket. The bitcoin fraction must be written out in full, without an exponent.
    const Case cases[] = {
        {"500 coins", 500, 0, "+", "UP", "coin", "500"},
        {"a bitcoin fraction", 0.00012f, 1, "+", "UP", "icon_bitcoin", "0.00012"},
        {"three rockets", 3, 2, "+", "UP", "icon_rocket", "3"},
        {"nothing gained shows a minus", 0, 0, "-", "DOWN", "coin", "0"},
        {"an unknown kind shows the rocket", 7, 3, "+", "UP", "icon_rocket", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWorld();
        // Show() only brings the pop-up up with its content hidden. SetOnStart() then fills in the
        // texts and the icon, reveals the content and starts the animation, so the two calls are
        // needed in this order.
        GoldPanel::Show();
        ASSERT_NE(GoldPanel::Instance(), nullptr);
        GoldPanelCanvas* content = GoldPanel::Instance()->GoldPanelCanvas();
        ASSERT_NE(content, nullptr);
        EXPECT_FALSE(content->v->activeSelf()) << "hidden while idle";
        int ended = 0;
        content->SetOnStart(c.amount, c.kind, [&] { ++ended; });
        EXPECT_TRUE(content->v->activeSelf());
        EXPECT_EQ(content->txtSymboy->text, c.sign);
        EXPECT_EQ(content->txtValue->text, c.value);
        EXPECT_EQ(content->imgAvatar->sprite, c.icon);
        // The animator needs frames to enter its state; asked right after SetOnStart() it might
        // not report the new one yet.
        Frames(2);
        EXPECT_EQ(content->animator->GetCurrentAnimatorStateInfo().name, c.state);
        EXPECT_EQ(Take("sound"), std::vector<std::string>{"shop_coins_added"});
        // Long enough for the whole animation, whose end both runs the callback and removes the
        // pop-up.
        Seconds(2);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(GoldPanel::Instance(), nullptr) << "the end of the animation closes the pop-up";
    }
}

TEST_F(ScreenWidgets, ASecondShowReusesTheOpenPopUpAndRestartsItsAnimation) {
    GoldPanel::Show();
    auto* first = GoldPanel::Instance();
    int firstEnded = 0, secondEnded = 0;
    first->GoldPanelCanvas()->SetOnStart(50, 0, [&] { ++firstEnded; });
    // The second start comes one second in. The pop-up is still there one second after it and gone
    // a second later, so the time counts from the second start and not from the first.
    Seconds(1);
    GoldPanel::Show();
    ASSERT_EQ(GoldPanel::Instance(), first);
    first->GoldPanelCanvas()->SetOnStart(500, 0, [&] { ++secondEnded; });
    Seconds(1);
    EXPECT_NE(GoldPanel::Instance(), nullptr) << "restarted: a full animation from the second show";
    Seconds(1);
    // The second SetOnStart() replaced the first callback, which is dropped without being run.
    EXPECT_EQ(firstEnded, 0);
    EXPECT_EQ(secondEnded, 1);
}

TEST_F(ScreenWidgets, TheWordSourceLooksKeysUpAndLeavesOtherLabelsAlone) {
    auto* canvas = world->CreateObject("windows");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* keyed = world->CreateObject("keyed", canvas)->AddComponent<engine::Text>();
    keyed->text = "Pause";
    auto* plain = world->CreateObject("plain", canvas)->AddComponent<engine::Text>();
    plain->text = "12 / 30";
    auto* words = canvas->AddComponent<interfacesLocalizator>();
    // The list is filled before the first frame, in which the labels are translated. Each label's
    // own text serves as the key, so "Pause" turns into "PAUSE".
    words->textsToLocalize = {keyed, plain};
    Frames(1);
    EXPECT_EQ(keyed->text, "PAUSE");
    EXPECT_EQ(plain->text, "12 / 30");
    // A label whose text is no key keeps it, at the cost of one log message.
    EXPECT_EQ(log.Count("Localization data base isn't contains key \"12 / 30\""), 1);
    EXPECT_EQ(words->GetWord(words->Victory), "VICTORY!");
    EXPECT_EQ(words->GetWord("no such key"), "no such key") << "missing in English too: the key, not a blank";
}

TEST_F(ScreenWidgets, TheWordSourceFollowsALanguageChangeOnRefresh) {
    auto* words = world->CreateObject("windows")->AddComponent<interfacesLocalizator>();
    const std::string english = words->GetWord("Restart");
    // Changes the language for the whole game, but the component goes on answering from the words
    // it read when it was created, until Refresh() reads them again.
    LocalizationManagerQZT::instance().SaveNextAvailableLanguage("de-DE");
    EXPECT_EQ(words->GetWord("Restart"), english) << "read once, when created";
    words->Refresh();
    EXPECT_NE(words->GetWord("Restart"), english);
    // A blank would differ from the English word too, so the check above is not enough by itself.
    EXPECT_FALSE(words->GetWord("Restart").empty());
}

TEST_F(ScreenWidgets, TheDesignHeightKeepsTheWidthOnNarrowScreens) {
    struct Case {
        int w, h, expected;
    };
    // From 3:2 upwards the height is 800. Narrower screens keep a width of 1200 instead: 1200 *
    // 768 / 1024 = 900, and 1200 * 1280 / 720 = 2133.3, cut to 2133. At 1200x800 both rules give
    // 800.
    const Case cases[] = {
        {1280, 720, 800},  // wider than 3:2
        {1200, 800, 800},  // exactly 3:2: both rules agree
        {1024, 768, 900},  // 4:3
        {720, 1280, 2133},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        StartWorld();
        // The size is set before the components exist, because the height is worked out in the
        // first frame.
        world->screen() = {c.w, c.h};
        auto* o = world->CreateObject("UI Root");
        auto* root = o->AddComponent<engine::UIRoot>();
        o->AddComponent<UIRootAdjustment>();
        Frames(1);
        EXPECT_EQ(root->manualHeight, c.expected);
    }
}

TEST_F(ScreenWidgets, TheFlipBookFollowsTheRealClock) {
    auto* o = world->CreateObject("flames");
    auto* image = o->AddComponent<engine::Image>();
    auto* flip = o->AddComponent<ImageSpriteAnimation>();
    flip->Sprites = {"f0", "f1", "f2"};
    // Ten sprites a second makes 0.1 s for each, so one round of the three takes 0.3 s.
    flip->FrameRate = 10;

    // Looping: it plays on even when told to stop.
    flip->loop = true;
    // A set keeps each sprite name once, so a size of 3 means that every sprite had its turn,
    // whatever the order or the number of rounds.
    std::set<std::string> shown;
    for (int i = 0; i < 30; ++i) {
        // Cleared before every frame, not just once, so the loop flag alone has to keep the book
        // going.
        flip->play = false;
        Frames(1);
        shown.insert(image->overrideSprite);
    }
    EXPECT_EQ(shown.size(), 3u);

    // Once: it stops on the first frame showing the last sprite.
    flip->loop = false;
    flip->play = true;
    int frames = 0;
    // The component clears play itself when it gets to the last sprite. The limit of 60 frames
    // keeps the test from hanging if it does not.
    while (flip->play && frames < 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(flip->play);
    EXPECT_EQ(image->overrideSprite, "f2");

    // Standing still while the game is paused, unless told to ignore it.
    flip->play = true;
    world->time().timeScale = 0;
    // Wiped first, so that a sprite written during the five paused frames would be noticed.
    image->overrideSprite = "";
    Frames(5);
    EXPECT_EQ(image->overrideSprite, "");

    flip->Sprites.clear();
    // The time scale is still 0 here, so this is what lets the component run at all. It then
    // reports the empty list once a frame: two frames, two messages.
    flip->IgnoreTimeScale = true;
    Frames(2);
    EXPECT_EQ(log.Count("Sprite list is empty!"), 2);
}

TEST_F(ScreenWidgets, TheVeilMakesEveryToolkitSpriteUnderItTransparent) {
    auto* root = world->CreateObject("panel");
    auto* a = world->CreateObject("a", root)->AddComponent<engine::UISprite>();
    auto* hidden = world->CreateObject("b", root);
    auto* b = hidden->AddComponent<engine::UISprite>();
    b->color = engine::Color(1, 0, 0, 1);
    // An inactive child has to be found as well, which is why two sprites are expected below.
    hidden->SetActive(false);
    auto* veil = root->AddComponent<FateOutGraphic>();
    Frames(1);
    EXPECT_EQ(veil->fadedSprites.size(), 2u);
    EXPECT_FLOAT_EQ(a->color.a, 0);
    EXPECT_FLOAT_EQ(b->color.a, 0);
    // The sprite started as pure red. Green rising from 0 to 1 shows that the whole colour is
    // replaced by transparent white, and not just the alpha lowered.
    EXPECT_FLOAT_EQ(b->color.r, 1) << "white";
    EXPECT_FLOAT_EQ(b->color.g, 1);
}

TEST(GoldPanelNumbers, LongStringsSpellOutTheExponent) {
    struct Case {
        double in;
        std::string out;
    };
    // The digits are kept and the point is moved by the exponent. 1.5e-05 becomes "0." with four
    // zeros and then 15. 1.25e20 has two of its 20 places taken by the digits 25, which leaves 18
    // zeros after 125. Numbers that need no exponent, such as 2000 and 0.001, come out unchanged.
    const Case cases[] = {
        {1.5e-05, "0.000015"},
        {-1e16, "-1" + std::string(16, '0')},
        {2000, "2000"},
        {1e-05, "0.00001"},
        {1.25e20, "125" + std::string(18, '0')},
        {0.001, "0.001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(GoldPanelCanvas::ToLongString(c.in), c.out);
    }
    // Only the size of the number counts, not its sign, so a negative exponent can be passed in as
    // it is.
    EXPECT_EQ(GoldPanelCanvas::GetZeros(-3), "000");
    EXPECT_EQ(GoldPanelCanvas::GetZeros(0), "");
}

}  // namespace
}  // namespace menus_test
