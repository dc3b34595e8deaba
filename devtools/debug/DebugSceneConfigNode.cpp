/*
 * Fills one row of the config-cache screen and passes its button's presses on to the screen. Init
 * puts in the texts and the callback, and a press greys the button and hands the file's name to
 * that callback. Whoever runs the download reports back through Loaded, which settles the cache
 * date and the button. The template registered at the end builds the row's widgets and ties them
 * to the handles the methods use.
 */
#include "devtools/debug/DebugSceneConfigNode.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/framework/building/WidgetBuilder.h"

void DebugSceneConfigNode::Init(std::function<void(const std::string&)> loadCallback, const std::string& name,
                                const std::string& cacheDate, const std::string& serverDate) {
    _name = name;
    _cacheDate = cacheDate;
    _serverDate = serverDate;
    if (auto* t = nameText.Get()) t->text = name;
    if (auto* t = cacheDateText.Get()) t->text = cacheDate;
    buttonEnable(serverDate);
    load = std::move(loadCallback);
    if (auto* b = loadButton.Get()) b->onClick.AddListener([this] { onLoadPressed(); });
}

void DebugSceneConfigNode::buttonEnable(const std::string& text) {
    if (auto* b = loadButton.Get()) {
        b->SetEnabled(!text.empty());
        if (auto* image = b->GetComponent<engine::Image>()) image->sprite = text.empty() ? "button_grey" : "button";
    }
    if (auto* t = loadButtonText.Get()) t->text = text;
}

void DebugSceneConfigNode::onLoadPressed() {
    if (!load) return;
    // Greyed before the callback runs, so that a Loaded call made from inside it has the last word
    // on the button.
    buttonEnable("");
    load(nameText.Get() ? nameText->text : _name);
}

void DebugSceneConfigNode::Loaded(bool stored) {
    if (auto* t = cacheDateText.Get()) t->text = stored ? _serverDate : _cacheDate;
    buttonEnable(stored ? "" : _serverDate);
}

void RegisterDebugSceneConfigNodeTemplate(engine::World& world) {
    world.templates().Register("DebugSceneConfigNode", [](engine::World& w) {
        // Anchored at the top of the list it is placed in: rows go down from there.
        auto* row = build::Rect(w, "DebugSceneConfigNode", nullptr, {0, 0}, {1180, 44}, {0.5f, 1});
        auto* back = row->AddComponent<engine::Image>();
        back->sprite = "row";
        back->type = engine::ImageType::Sliced;
        back->raycastTarget = false;
        auto* node = row->AddComponent<DebugSceneConfigNode>();
        node->nameText = build::Label(w, "name", row, "", {-330, 0}, {480, 40}, 24, "", build::kPale, true,
                                      engine::TextAnchor::MiddleLeft);
        node->cacheDateText = build::Label(w, "cacheDate", row, "", {170, 0}, {240, 40}, 24, "", build::kGold, false);
        auto* button = build::Button(w, "loadButton", row, "button_grey", {450, 0}, {240, 38}, " ", "", 22);
        node->loadButton = button;
        // The caption is the button's own child named "Text"; buttonEnable writes the server's
        // date there.
        node->loadButtonText = button->gameObject().FindChild("Text")->GetComponent<engine::Text>();
        return row;
    });
}
