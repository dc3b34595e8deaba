/*
 * Builds the settings window's object tree in code and stores handles to its parts in a
 * SettingsInspector, which runs the window from then on. BuildSettingsWindow makes a holder, the
 * window's board and the captions, then passes the board and the inspector to one builder per
 * page; these use the small tile helpers for layout and keep what they return. Pages and captions
 * share the same space on the board, so whatever is not part of the opening view is created
 * hidden. The gear is the one button given its click handler here.
 */
#include "menus/settings/SettingsWindowScene.h"

#include "core/audio/Audio.h"
#include "core/language/LanguageRuntime.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Toggle.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/framework/building/WindowBuilder.h"
#include "menus/settings/SetLanguageButton.h"
#include "menus/settings/SettingsInspector.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;

// Positions on the pages count from the middle of the board. A main-page tile at x 290 that is 250
// wide ends at 415, which is 35 inside the right edge at 450; check this sum when a tile is moved
// or widened.
constexpr Vec2 kBoard{900, 600};
constexpr float kCaptionY = 256;

// Returns its argument, so a part can be created, hidden and stored in one expression. The object
// must not be null.
Object* Hidden(Object* o) {
    o->SetActive(false);
    return o;
}

// A tile of the main page: its backing, its icon on the left and its caption.
engine::Image* Tile(World& w, Object* parent, const char* name, Vec2 at, Vec2 size, const char* icon) {
    // The backing has to take pointer hits, because MuteTile puts its toggle on this same object
    // rather than on the icon or the caption.
    auto* tile = build::Picture(w, name, parent, "button_blue", at, size);
    tile->raycastTarget = true;
    // The icon's middle is 48 in from the left edge. For a tile 250 wide that is -125 + 48 = -77,
    // so the 60-wide icon covers -107 to -47.
    build::Picture(w, "icon", &tile->gameObject(), icon, {-size.x / 2 + 48, 0}, {60, 60});
    return tile;
}

// Fits the caption into the space right of the icon. With a width of 250 the label is 150 wide
// round x 34, from -41 to 109, so it starts 6 after the icon ends; a change to the icon's inset or
// size needs a change here.
engine::Text* TileCaption(World& w, Object* tile, const char* name, Vec2 size, const char* caption) {
    return build::Label(w, name, tile, caption, {34, 1}, {size.x - 100, size.y - 20}, 28, caption,
                        Color::White());
}

// A switch of the main page: on means muted, shown by a cross over the icon.
engine::Toggle* MuteTile(World& w, Object* parent, const char* name, Vec2 at, const char* icon, const char* caption) {
    const Vec2 size{250, 130};
    auto* tile = Tile(w, parent, name, at, size, icon);
    auto* o = &tile->gameObject();
    TileCaption(w, o, "Text", size, caption);
    // Uses the same offset as the icon in Tile, so the cross lies exactly over it. The two must be
    // moved together.
    auto* cross = build::Picture(w, "off", o, "toggle_cross", {-size.x / 2 + 48, 0}, {58, 58});
    auto* toggle = o->AddComponent<engine::Toggle>();
    toggle->targetGraphic = tile;
    toggle->graphic = cross;
    return toggle;
}

// A button tile of the main page.
engine::Button* ButtonTile(World& w, Object* parent, const char* name, Vec2 at, Vec2 size, const char* sprite,
                           const char* icon) {
    auto* button = build::Button(w, name, parent, sprite, at, size);
    // The icon may be null: the language button passes none and puts its flag in that place.
    if (icon) build::Picture(w, "icon", &button->gameObject(), icon, {-size.x / 2 + 44, 0}, {52, 52});
    return button;
}

engine::Text* ButtonCaption(World& w, engine::Button* b, const char* name, Vec2 size, const char* caption,
                            bool withIcon = true, float font = 26) {
    // Room is left for an icon by moving the label 36 to the right and taking 96 off its width. At
    // 250 wide the label runs from -41 to 113, clear of an icon that ends at -55. Without an icon
    // it is centred and loses just 24 of the width.
    const float left = withIcon ? 36.0f : 0.0f;
    return build::Label(w, name, &b->gameObject(), caption, {left, 1}, {size.x - (withIcon ? 96 : 24), size.y - 18},
                        font, caption, Color::White());
}

// A control scheme of the controls page: its picture, caption and check box.
engine::Toggle* SchemeTile(World& w, Object* parent, const char* name, Vec2 at, const char* picture,
                           const char* caption) {
    // The parts are placed by hand for this size. The picture covers x -174 to -6 and the box 94
    // to 158, within half-widths of 190; the caption's top at y -42 stays below the picture's
    // bottom at -34.5.
    const Vec2 size{380, 170};
    auto* tile = build::Picture(w, name, parent, "row", at, size);
    tile->raycastTarget = true;
    auto* o = &tile->gameObject();
    build::Picture(w, "scheme", o, picture, {-90, 16}, {168, 101});
    build::Label(w, "Text", o, caption, {-40, -60}, {280, 36}, 24, caption, build::kPale);
    auto* box = build::Picture(w, "box", o, "toggle_box", {126, 16}, {64, 64});
    // The check is a child of the box, so its offset counts from the box and not from the tile. It
    // alone is the toggle's graphic, which leaves the empty box visible while the scheme is off.
    auto* check = build::Picture(w, "check", &box->gameObject(), "toggle_check", {0, 2}, {58, 58});
    auto* toggle = o->AddComponent<engine::Toggle>();
    toggle->targetGraphic = tile;
    toggle->graphic = check;
    return toggle;
}

// Lays out three columns at x -290, 0 and 290. Tiles are 250 wide, so 40 is left between
// neighbours. The bottom row is lower in height, 96 instead of 130.
void MainPage(World& w, Object* board, SettingsInspector& s) {
    auto* page = build::Stretch(w, "SettingsPanel", board);
    s.SettingsPanel = page;
    s.soundToggleUI = MuteTile(w, page, "soundToggleUI", {-290, 130}, "icon_sound", "SOUND");
    s.musicToggleUI = MuteTile(w, page, "musicToggleUI", {0, 130}, "icon_music", "MUSIC");

    const Vec2 tile{250, 130};
    auto* ghost = ButtonTile(w, page, "ghostButton", {290, 130}, tile, "button_blue", "icon_ghost");
    s.ghostButton = ghost;
    // The two ghost captions lie on the same spot of one button and just one may be visible. The
    // inspector gets both objects so that it can swap them; the log-in and reset captions below
    // follow the same pattern.
    s.GhostOnText = &ButtonCaption(w, ghost, "GhostOnText", tile, "GHOST ON")->gameObject();
    s.GhostOffText = Hidden(&ButtonCaption(w, ghost, "GhostOffText", tile, "GHOST OFF")->gameObject());

    auto* controls = ButtonTile(w, page, "controlsButton", {-290, -25}, tile, "button_blue", "icon_controls");
    ButtonCaption(w, controls, "Text", tile, "CONTROLS");
    s.controlsButton = controls;
    auto* language = ButtonTile(w, page, "languageButton", {0, -25}, tile, "button_blue", nullptr);
    // The flag fills the place of the missing icon, from x -119 to -53, so the caption can keep
    // its usual shift. The handle lets the inspector put another sprite here later.
    auto* flag = build::Picture(w, "languageFlag", &language->gameObject(), "en-US", {-86, 0}, {66, 44});
    s.languageFlag = flag;
    ButtonCaption(w, language, "Text", tile, "LANGUAGE");
    s.languageButton = language;
    auto* credits = ButtonTile(w, page, "creditsButton", {290, -25}, tile, "button_blue", "icon_credits");
    ButtonCaption(w, credits, "Text", tile, "CREDITS");
    s.creditsButton = credits;

    const Vec2 wide{250, 96};
    auto* fb = ButtonTile(w, page, "fbButton", {-290, -178}, wide, "button", "icon_friends");
    s.fbTextLogin = &ButtonCaption(w, fb, "fbTextLogin", wide, "LOG IN")->gameObject();
    s.fbTextLogout = Hidden(&ButtonCaption(w, fb, "fbTextLogout", wide, "LOG OUT")->gameObject());
    s.fbButton = fb;
    auto* consent = ButtonTile(w, page, "btnGDPR", {0, -178}, wide, "button", "icon_privacy");
    ButtonCaption(w, consent, "Text", wide, "PRIVACY");
    // Starts inactive, so the consent button is not offered until something decides that it is
    // needed.
    consent->gameObject().SetActive(false);
    s.btnGDPR = consent;
    auto* reset = ButtonTile(w, page, "ResetBtn", {290, -178}, wide, "button_red", "icon_reset");
    // The inspector keeps two handles to the same widget: the object, to show or hide it, and the
    // button, to attach its click.
    s.ResetBtn = &reset->gameObject();
    s.resetButton = reset;
    s.ResetBtnText = &ButtonCaption(w, reset, "ResetBtnText", wide, "RESET PROGRESS", true, 24)->gameObject();
    s.ClearedBtnText =
        Hidden(&ButtonCaption(w, reset, "ClearedBtnText", wide, "PROGRESS CLEARED", true, 24)->gameObject());
    // The pair takes exactly the place of the reset button. YES covers x 165 to 285 and NO 295 to
    // 415, while the reset button covers 165 to 415, so the two states must not be visible
    // together.
    auto* yes = build::Button(w, "ResetYesBtn", page, "button_red", {225, -178}, {120, 96}, "YES", "YES", 30);
    auto* no = build::Button(w, "ResetNoBtn", page, "button_blue", {355, -178}, {120, 96}, "NO", "NO", 30);
    // Hiding YES also hides the question, which is its child. That is why the question's x is 65:
    // counted from YES at 225 it lands on 290, the middle of the pair.
    s.ResetYesBtn = Hidden(&yes->gameObject());
    s.ResetNoBtn = Hidden(&no->gameObject());
    s.resetYesButton = yes;
    s.resetNoButton = no;
    // The confirmation's question, over the pair.
    build::Label(w, "question", &yes->gameObject(), "SURE?", {65, 70}, {240, 34}, 24, "SURE?", build::kGold);
}

// The toggles are handed over with no group and no starting value set here; the inspector has to
// bring them in line with the saved scheme.
void ControlsPage(World& w, Object* board, SettingsInspector& s) {
    auto* page = Hidden(build::Stretch(w, "ControlsPanel", board));
    s.ControlsPanel = page;
    s.LeftControlls = SchemeTile(w, page, "LeftControlls", {-205, 95}, "scheme_left", "LEFT-HANDED");
    s.RightControlls = SchemeTile(w, page, "RightControlls", {205, 95}, "scheme_right", "RIGHT-HANDED");
    s.TiltControlls = SchemeTile(w, page, "TiltControlls", {-205, -100}, "scheme_tilt", "TILT");
    s.ExtraControlls = SchemeTile(w, page, "ExtraControlls", {205, -100}, "scheme_extra", "EXTRA BUTTONS");
}

void LanguagePage(World& w, Object* board, SettingsInspector& s) {
    auto* page = Hidden(build::Stretch(w, "LanguagePanel", board));
    s.LanguagePanel = page;
    std::vector<std::pair<std::string, std::string>> languages;
    for (const auto& l : LanguageRuntime::Current().supportedLanguages()) languages.emplace_back(l.code, l.nativeName);
    // Keeps the page from being empty when the language runtime lists nothing, and keeps the row
    // count below at one or more.
    if (languages.empty()) languages.emplace_back(LanguageRuntime::kFallback, "English");
    const int perRow = 3;
    // Division rounded up: 3 languages give (3 + 2) / 3 = 1 row, and 4 give (4 + 2) / 3 = 2.
    const int rows = (static_cast<int>(languages.size()) + perRow - 1) / perRow;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const int row = static_cast<int>(i) / perRow, col = static_cast<int>(i) % perRow;
        // The last row may be shorter, and its real length is needed to centre it. With 4
        // languages the second row holds min(3, 4 - 3) = 1 tile.
        const int inRow = std::min(perRow, static_cast<int>(languages.size()) - row * perRow);
        // Centres each row on x 0 and the block of rows on y 10. A full row has its first tile at
        // (0 - 1) * 270 = -270, a lone tile sits at 0, and two rows lie at y 115 and -95. The
        // steps of 270 and 210 leave gaps of 30 and 20 between the cards.
        const Vec2 at{(col - (inRow - 1) / 2.0f) * 270, 10 - (row - (rows - 1) / 2.0f) * 210};
        const auto& [code, name] = languages[i];
        auto* back = build::Picture(w, "language_" + code, page, "row", at, {240, 190});
        auto* flag = build::Picture(w, "flag", &back->gameObject(), code, {0, 20}, {180, 120});
        flag->raycastTarget = true;
        // The button is on the flag picture, so the flag takes the click and not the card or the
        // name under it.
        flag->gameObject().AddComponent<engine::Button>()->targetGraphic = flag;
        flag->gameObject().AddComponent<SetLanguageButton>()->im = flag;
        build::Label(w, "Text", &back->gameObject(), name, {0, -66}, {220, 36}, 26, "", build::kPale);
        // The language code is also the name of its flag sprite. Adding it here keeps the
        // inspector's list equal to the languages on the page, so each one offered has a flag that
        // can be looked up.
        s.flagSprites.push_back(code);
    }
}

void CreditsPage(World& w, Object* board, SettingsInspector& s) {
    auto* page = Hidden(build::Stretch(w, "CreditsPanel", board));
    s.CreditsPanel = page;
    struct Line {
        const char* text;
        float y, size;
        bool gold;
    };
    // Each line gives its height on the page and its font size. The label box is made 12 taller
    // than the font, so the 52 title gets a box of 64.
    const Line lines[] = {
        {"GRUMBOLD", 160, 52, true},
        {"Game design, code and art: the Grumbold team", 90, 28, false},
        {"Trucks, tracks and pictures drawn in code", 45, 26, false},
        {"Sounds and music synthesised", 5, 26, false},
        {"Thanks for playing!", -50, 30, true},
    };
    for (const auto& l : lines)
        build::Label(w, "line", page, l.text, {0, l.y}, {780, l.size + 12}, l.size, l.text,
                     l.gold ? build::kGold : build::kPale);
    // The tap area over the credits: taps are counted, nothing is shown.
    auto* area = build::Button(w, "creditsTapArea", page, "white", {0, 55}, {800, 290});
    // The image is kept but fully transparent, since the button still needs a graphic to be hit.
    // The area reaches down to y -90, while the two buttons below start at -155, so it does not
    // take their clicks.
    area->GetComponent<engine::Image>()->color = Color(1, 1, 1, 0);
    // A press must not tint or swap the graphic, or the hidden area would show itself.
    area->transition = engine::Selectable::Transition::None;
    area->takesQuickTaps = true;
    s.creditsTapArea = area;
    s.privacyButton = build::Button(w, "privacyButton", page, "button_grey", {-180, -190}, {300, 70},
                                    "PRIVACY POLICY", "PRIVACY POLICY", 24);
    s.termsButton =
        build::Button(w, "termsButton", page, "button_grey", {180, -190}, {300, 70}, "TERMS OF USE", "TERMS OF USE", 24);
}

}  // namespace

// The inspector sits on the holder and not on the window object inside it, so hiding the window
// does not switch the inspector off as well. The returned pointer belongs to the holder's object
// and must not be deleted by the caller.
SettingsInspector* BuildSettingsWindow(World& w, Object* root, Object* bars) {
    auto* holder = build::Stretch(w, "Settings", root);
    auto* settings = holder->AddComponent<SettingsInspector>();
    auto built = build::Window(w, SettingsInspector::kWindowName, holder, kBoard, "", "");
    settings->SettingsView = built.root;
    settings->backButton = built.close;
    auto* board = built.board;
    // The captions all take the same place at the top of the board. Just the main page's one
    // starts visible, matching the page that is not hidden.
    auto caption = [&](const char* name, const char* text) {
        auto* o = &build::Label(w, name, board, text, {0, kCaptionY}, {560, 60}, 42, text, build::kGold)->gameObject();
        return o;
    };
    settings->settingsCaption = caption("settingsCaption", "SETTINGS");
    settings->creditsCaption = Hidden(caption("creditsCaption", "CREDITS"));
    settings->controlsCaption = Hidden(caption("controlsCaption", "CONTROLS"));
    settings->languageCaption = Hidden(caption("languageCaption", "LANGUAGE"));
    // The page builders fill in the handles that the inspector wires on its first frame, so they
    // all have to run before this function returns.
    MainPage(w, board, *settings);
    ControlsPage(w, board, *settings);
    LanguagePage(w, board, *settings);
    CreditsPage(w, board, *settings);

    // The gear at the top right of the gallery.
    auto* gear = build::Button(w, "btnSettings", bars, "button_blue", {-56, -48}, {76, 62});
    // Anchoring to the top right corner makes the button's position count from there. At {-56,
    // -48} with a size of 76 by 62 it stays 18 from the right edge and 17 from the top at any
    // screen size.
    gear->GetComponent<engine::RectTransform>()->SetAnchor({1, 1}, {76, 62});
    build::Picture(w, "icon", &gear->gameObject(), "icon_gear", {0, 0}, {46, 46});
    // The callback keeps a handle instead of the raw pointer, so a click after the inspector is
    // gone finds null and does nothing.
    engine::Handle<SettingsInspector> handle(settings);
    gear->onClick.Add(settings, [handle] {
        if (auto* s = handle.Get()) {
            Audio::Play("btn_push");
            s->ShowSettingsView();
        }
    });
    return settings;
}
