/*
 * Builds the gallery's tournament parts: a pair of buttons for the bars, then a level panel and
 * two announcement windows. Each builder creates its objects under the parent it is given and
 * leaves handles to them in the GalleryCanvasViewWindows, which is how the rest of the gallery
 * reaches them. The only click wired here is the one that passes an announcement's X on to its OK.
 */
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/layout/RectTransform.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/framework/building/WindowBuilder.h"
#include "menus/gallery/tournament/FORNEMEZIS.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/gallery/windows/GalleryWindowsScenes.h"

namespace {

using engine::Object;
using engine::World;

// A window with a picture, a line of text and an OK button.
void Announcement(World& w, Object* root, const char* name, const char* title, const char* text, const char* icon,
                  engine::Handle<Object>& window, engine::Handle<engine::Button>& close) {
    auto built = build::Window(w, name, root, {640, 400}, title, title);
    build::Picture(w, "icon", built.board, icon, {0, 40}, {120, 120});
    build::Label(w, "text", built.board, text, {0, -62}, {540, 60}, 26, text);
    auto* ok = build::Button(w, "ok", built.board, "button", {0, -140}, {220, 74}, "OK", "OK");
    // Both the OK and the X close it.
    window = built.root;
    close = ok;
    engine::Handle<engine::Button> okHandle(ok);
    // The X replays OK's click, so a listener added to the handle in `close` serves both buttons.
    // The lambda keeps a handle, not a pointer, and a click after OK is gone does nothing.
    built.close->onClick.Add(built.close, [okHandle] {
        if (auto* b = okHandle.Get()) b->onClick.Invoke();
    });
}

}  // namespace

void BuildGalleryTournamentButtons(World& w, Object* canvas, GalleryCanvasViewWindows& windows) {
    // Under the top bar, left of the play-time gift bar; the top bar's layout
    // places the pair (GalleryTopBarScene.cpp), clear of the bar's title.
    // The tournament's first level.
    auto* holder = build::Rect(w, "TournamentButton", canvas, {0, 0}, kTournamentButton, {0, 1});
    auto* button = build::Button(w, "POEHALI", holder, "button_blue", {0, 0}, kTournamentButton, "TOURNAMENT",
                                 "TOURNAMENT", 24);
    auto* wiring = button->gameObject().AddComponent<FORNEMEZIS>();
    wiring->POEHALI = button;
    wiring->Parent = holder;
    // The holder, not the button inside it, is what gets switched off and handed to the windows,
    // so showing the button means activating the holder.
    holder->SetActive(false);
    windows.tournamentButton = holder;

    // Its level panel.
    auto* levels = build::Button(w, "TurnireButton", canvas, "button_blue", {0, 0}, kTournamentLevels);
    // Moves the anchor to the top left corner, the same one the holder above uses.
    levels->GetComponent<engine::RectTransform>()->SetAnchor({0, 1}, kTournamentLevels);
    build::Picture(w, "icon", &levels->gameObject(), "icon_tournament", {0, 0}, {44, 44});
    levels->gameObject().SetActive(false);
    windows.TurnireButton = levels;
}

void BuildGalleryTournamentWindows(World& w, Object* root, GalleryCanvasViewWindows& windows) {
    auto panel = build::Window(w, "TurniresPanel", root, {900, 520}, "TOURNAMENT", "TOURNAMENT");
    windows.TurniresPanel = panel.root;
    windows.TurnireExitButton = panel.close;
    build::Label(w, "hint", panel.board, "Race any tournament level you have reached.", {0, 176}, {760, 36}, 24,
                 "Race any tournament level you have reached.");
    for (int k = 0; k < 12; ++k) {
        // Two rows of six, centred on the board: k = 0 gives x = -325 and y = 40, k = 7 gives x =
        // -195 and y = -110.
        const float x = (k % 6 - 2.5f) * 130, y = k < 6 ? 40.0f : -110.0f;
        // The object's name counts from 0 and its caption from 1; levels 10 to 12 (k from 9) get
        // the bonus cell.
        auto* b = build::Button(w, std::to_string(k), panel.board, k >= 9 ? "level_cell_bonus" : "level_cell", {x, y},
                                {108, 108}, std::to_string(k + 1), "", 38);
        if (auto* t = b->gameObject().FindChild("Text")) t->GetComponent<engine::Text>()->color = engine::Color::Bytes(30, 42, 66);
        // Pushed in level order, so index k is level k + 1.
        windows.TurnireLVLButtons.push_back(b);
    }

    Announcement(w, root, "TurnireOpenedWindow", "TOURNAMENT OPEN!",
                 "The tournament is open: race the boss's rivals for the tournament car!", "icon_tournament",
                 windows.TurnireOpenedWindow, windows.TurnireOpenedClose);
    Announcement(w, root, "TurnireWinWindow", "NEW CAR!", "You won the tournament car. It is yours to race!",
                 "icon_garage", windows.TurnireWinWindow, windows.TurnireWinClose);
}
