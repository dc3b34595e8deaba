/*
 * Builds the console's object tree in code and keeps its text area sized to its content.
 * RegisterTemplate hands BuildConsole to the template store, and a console made from it survives
 * scene loads through Awake. AddText and ClearText change the string and then call UpdateSize,
 * which sets the width and derives the height from the wrapped text.
 */
#include "devtools/debug/module/DebugConsole.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectMask.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "engine/scene/Templates.h"

#include <algorithm>

namespace Plonkar::DebugModule::Console {
namespace {

engine::Object* BuildConsole(engine::World& w) {
    auto* root = w.CreateObject(DebugConsole::kTemplateName);
    root->AddComponent<engine::RectTransform>()->Stretch();
    // Pixels, not the menus' reference units: the text area is as wide as the screen in pixels.
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = DebugConsole::kSortingOrder;
    canvas->scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
    auto* strip = w.CreateObject("Strip", root);
    auto* srt = strip->AddComponent<engine::RectTransform>();
    srt->anchorMin = {0, 0};
    srt->anchorMax = {1, DebugConsole::kHeightShare};
    // With no size of its own, the strip is given its extent by the anchors alone: full width and
    // the lower 0.4 of the height.
    srt->sizeDelta = {0, 0};
    auto* shade = strip->AddComponent<engine::Image>();
    shade->color = engine::Color(0.02f, 0.03f, 0.06f, 0.62f);
    // The shade would otherwise catch touches meant for the game below it.
    shade->raycastTarget = false;
    strip->AddComponent<engine::RectMask>();
    auto* line = w.CreateObject("Text", strip);
    auto* lrt = line->AddComponent<engine::RectTransform>();
    // Anchored and pivoted at the strip's lower left corner, the text grows upwards as its height
    // increases. The newest lines stay in view while the mask cuts off what passes the top.
    lrt->anchorMin = lrt->anchorMax = {0, 0};
    lrt->pivot = {0, 0};
    lrt->sizeDelta = {0, 0};
    auto* text = line->AddComponent<engine::Text>();
    const auto& screen = w.screen();
    // One fortieth of the shorter side, but at least 12: a 1920 x 1080 screen gives 27, while 480
    // x 320 would give 8 and gets 12.
    text->fontSize = std::max(12.0f, static_cast<float>(std::min(screen.width, screen.height)) / 40);
    text->alignment = engine::TextAnchor::LowerLeft;
    text->wrap = true;
    text->shrinkToFit = false;
    text->bold = false;
    text->color = engine::Color::Bytes(226, 232, 240);
    auto* console = root->AddComponent<DebugConsole>();
    console->text = text;
    return root;
}

}  // namespace

int DebugConsole::fixedSizeX() {
    // Zero stands for not read yet. Once taken, the width is kept, even if the screen's width
    // changes later.
    if (_fixedSizeX == 0) _fixedSizeX = world().screen().width;
    return _fixedSizeX;
}

void DebugConsole::Awake() { world().DontDestroyOnLoad(&gameObject()); }

// Only the object's active state changes, so the text collected so far is kept while the console
// is hidden.
void DebugConsole::Toggle() { gameObject().SetActive(!gameObject().activeSelf()); }

void DebugConsole::AddText(const std::string& addText) {
    if (auto* t = text.Get()) t->text = "\n" + t->text + addText;
    UpdateSize();
}

void DebugConsole::ClearText() {
    if (auto* t = text.Get()) t->text.clear();
    UpdateSize();
}

void DebugConsole::UpdateSize() {
    auto* t = text.Get();
    if (!t) return;
    auto* rt = t->gameObject().GetComponent<engine::RectTransform>();
    if (!rt) return;
    // The width first: the height the text needs depends on where it wraps.
    rt->sizeDelta.x = static_cast<float>(fixedSizeX());
    // The cast drops the fraction: a preferred height of 57.8 becomes 57.
    rt->sizeDelta.y = static_cast<float>(static_cast<int>(t->preferredHeight()));
}

void DebugConsole::RegisterTemplate(engine::Templates& templates) { templates.Register(kTemplateName, BuildConsole); }

}  // namespace Plonkar::DebugModule::Console
