// The config-cache screen's scene: its widgets, the row template in the
// scroll view, the busy veil, and the way back once the screen is closed.
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectMask.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "menus/framework/MenuBackdrop.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "devtools/debug/DebugSceneConfigNode.h"
#include "devtools/debug/DebugSceneModel.h"
#include "devtools/debug/DebugSceneView.h"

namespace {

using engine::Vec2;

/// Once the screen's object is gone, shows the panel that opens it again.
class ReopenWhenClosed : public engine::Component {
public:
    // The model lives on the screen's canvas, so this handle turning empty means that the screen
    // was closed.
    engine::Handle<DebugSceneModel> screen;
    engine::Handle<engine::Object> closedPanel;

    // Checked every frame, since the back button only destroys the screen and tells nobody here.
    // The flag lets the panel be shown once; opening again reloads the scene, which makes a new
    // keeper.
    void Update() override {
        if (screen.Get() || shown_) return;
        if (auto* panel = closedPanel.Get()) panel->SetActive(true);
        shown_ = true;
    }

private:
    bool shown_ = false;
};

// Places the box by its centre, measured from the parent's top middle. The label's centre lies 120
// units to the right: for a box at -70 the box spans -96 to -44 and the label -35 to 135.
engine::Toggle* CacheToggle(engine::World& w, engine::Object* parent, Vec2 at) {
    auto* box = build::Rect(w, "toggle", parent, at, {52, 52}, {0.5f, 1});
    auto* boxImage = box->AddComponent<engine::Image>();
    boxImage->sprite = "toggle_box";
    auto* check = build::Picture(w, "check", box, "toggle_check", {0, 2}, {46, 46});
    auto* toggle = box->AddComponent<engine::Toggle>();
    toggle->targetGraphic = boxImage;
    toggle->graphic = check;
    build::Label(w, "label", parent, "USE CACHE", {at.x + 120, at.y}, {170, 40}, 26, "", build::kPale, true,
                 engine::TextAnchor::MiddleLeft)
        ->gameObject()
        .GetComponent<engine::RectTransform>()
        ->SetAnchor({0.5f, 1}, {170, 40});
    return toggle;
}

// The builder's button is anchored anew to the parent's top middle, so a y of -132 means 132 units
// under the top edge whatever the canvas height.
engine::Button* TopButton(engine::World& w, engine::Object* parent, const char* name, const char* sprite,
                          const char* caption, Vec2 at, Vec2 size) {
    auto* b = build::Button(w, name, parent, sprite, at, size, caption, "", 26);
    b->gameObject().GetComponent<engine::RectTransform>()->SetAnchor({0.5f, 1}, size);
    return b;
}

// The caption also serves as the object's name.
engine::Text* TopLabel(engine::World& w, engine::Object* parent, const char* text, Vec2 at, Vec2 size,
                       engine::TextAnchor align) {
    auto* t = build::Label(w, text, parent, text, at, size, 22, "", build::kGold, true, align);
    t->gameObject().GetComponent<engine::RectTransform>()->SetAnchor({0.5f, 1}, size);
    return t;
}

}  // namespace

void BuildDebugSceneView(engine::World& w) {
    // Has to come before the row is instantiated below, which finds the template by name.
    RegisterDebugSceneConfigNodeTemplate(w);
    BuildMenuBackdrop(w);

    auto* canvas = build::Canvas(w, "DebugSceneView", 1);
    // Model and view share the canvas object, so destroying the model's object takes the whole
    // screen away.
    auto* model = canvas->AddComponent<DebugSceneModel>();
    auto* view = canvas->AddComponent<DebugSceneView>();
    view->model = model;
    auto* bar = build::TitleBar(w, canvas, "CONFIG CACHE", "");
    view->backButton = build::Button(w, "backButton", &bar->gameObject(), "button_red", {-548, 0}, {120, 56}, "BACK", "", 26);

    view->loadAllButton = TopButton(w, canvas, "loadAllButton", "button_blue", "LOAD ALL", {-420, -132}, {260, 60});
    view->toggle = CacheToggle(w, canvas, {-70, -132});
    view->clearButton = TopButton(w, canvas, "clearButton", "button_red", "CLEAR CACHE", {420, -132}, {260, 60});

    // The three headers repeat the x positions and widths of the row template's name, cache date
    // and button (-330, 170 and 450), so a column moved in one place must be moved in the other.
    TopLabel(w, canvas, "FILE", {-330, -190}, {480, 36}, engine::TextAnchor::MiddleLeft);
    TopLabel(w, canvas, "CACHED COPY", {170, -190}, {240, 36}, engine::TextAnchor::MiddleCenter);
    TopLabel(w, canvas, "SERVER COPY", {450, -190}, {240, 36}, engine::TextAnchor::MiddleCenter);

    // The rows scroll in a view from under the headers to the bottom edge.
    auto* viewport = build::Stretch(w, "scroll view", canvas);
    // The top margin of 214 starts the view 6 units under the headers, which end at 190 + 18 =
    // 208.
    viewport->GetComponent<engine::RectTransform>()->Stretch({40, 24}, {40, 214});
    auto* shade = viewport->AddComponent<engine::Image>();
    shade->color = engine::Color(0.04f, 0.07f, 0.13f, 0.6f);
    viewport->AddComponent<engine::RectMask>();
    // The height stays 0 until the view's Init sizes it by the number of rows.
    auto* content = build::Rect(w, "content", viewport, {0, -6}, {1180, 0}, {0.5f, 1});
    auto* contentRect = content->GetComponent<engine::RectTransform>();
    // With the pivot at the top, the content grows downwards when its height is set.
    contentRect->pivot = {0.5f, 1};
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->content = contentRect;
    scroll->horizontal = false;
    view->rectScroll = contentRect;
    if (auto* row = w.templates().Instantiate("DebugSceneConfigNode", {}, 0, content)) {
        // Half a pitch down puts the first row's centre at -23.5; rows 44 high at a pitch of 47
        // leave 3 units between them.
        row->SetLocalPosition({0, -DebugSceneView::kRowPitch / 2});
        view->configNodeView = row->GetComponent<DebugSceneConfigNode>();
    }

    auto* note = build::Label(w, "emptyNote", viewport, DebugSceneView::kNothingNewer, {0, 0}, {900, 60}, 30);
    note->gameObject().GetComponent<engine::RectTransform>()->SetAnchor({0.5f, 1}, {900, 60});
    note->gameObject().SetLocalPosition({0, -60});
    // Hidden until Init has counted the rows and knows which text fits.
    note->gameObject().SetActive(false);
    view->emptyNote = &note->gameObject();

    // Busy: the screen is veiled and takes no presses.
    auto* loader = build::Stretch(w, "loader", canvas);
    build::Dimmer(w, loader, 0.45f);
    build::Label(w, "loading", loader, "LOADING...", {0, 0}, {400, 60}, 36, "", build::kGold);
    view->loader = loader;

    // Closed: a way to open it again, so the scene is never left empty.
    auto* closed = build::Canvas(w, "ClosedScreen", 1);
    build::Label(w, "closed", closed, "THE CONFIG CACHE IS CLOSED", {0, 60}, {900, 60}, 36, "", build::kGold);
    auto* reopen = build::Button(w, "reopenButton", closed, "button", {0, -40}, {320, 78}, "OPEN AGAIN", "", 30);
    reopen->onClick.AddListener([&w] {
        if (const auto* active = w.scenes().GetActiveScene()) w.scenes().LoadScene(active->name);
    });
    closed->SetActive(false);
    // The keeper needs an object apart from both canvases: one is destroyed on closing, and the
    // other is inactive until the keeper shows it.
    auto* keeper = w.CreateObject("screen keeper")->AddComponent<ReopenWhenClosed>();
    keeper->screen = model;
    keeper->closedPanel = closed;
}
