/*
 * Builds the object trees that the debug dialog layers put on screen. RegisterDialogTemplates
 * stores three builders in the world's templates by name, and must run before a dialog is asked
 * for, since MakeQuestionDialog gives up on an unregistered name. BuildDialogLayer makes a layer's
 * canvas and backdrop; MakeQuestionDialog then hangs a hidden dialog under that backdrop for each
 * request, finding its text by object name through FindDescendant.
 */
#include "devtools/debug/windows/DialogTemplates.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "devtools/debug/windows/DialogBoxFit.h"
#include "devtools/debug/windows/InputHandler.h"
#include "devtools/debug/windows/ModalWindow.h"
#include "devtools/debug/windows/PopUpWindow.h"

namespace Plonkar::DebugModule::DebugWindows {
namespace {

// A dialog is as big as its buttons need, up to most of the screen whatever
// its shape, so that a long list of buttons (the cheat menu has 21) finds
// room in both orientations: the grid shrinks its cells to the room there is.
engine::Object* BuildDialogBox(engine::World& w) {
    auto* root = w.CreateObject(ModalWindow::kDialogTemplate);
    root->AddComponent<engine::RectTransform>()->sizeDelta = {1000, 560};
    auto* fit = root->AddComponent<DialogBoxFit>();
    auto* plate = root->AddComponent<engine::Image>();
    plate->sprite = "panel";
    plate->type = engine::ImageType::Sliced;
    // A tap on the dialog's own plate is not a tap on the backdrop behind it.
    root->AddComponent<InputHandler>();
    auto* question = build::Label(w, "QuestionText", root, "", {0, -24}, {0, 96}, 38, "", build::kGold);
    auto* qrt = question->gameObject().GetComponent<engine::RectTransform>();
    qrt->anchorMin = {0, 1};
    qrt->anchorMax = {1, 1};
    qrt->pivot = {0.5f, 1};
    qrt->sizeDelta = {-60, 96};
    auto* buttons = build::Stretch(w, "ButtonPanel", root);
    // The insets add up to 60 across and 166 down, the same as marginX and marginY in
    // DialogBoxFit; change them together or the grid no longer gets the size it asked for. The
    // upper 136 clears the question, which ends 24 + 96 = 120 below the top edge.
    buttons->GetComponent<engine::RectTransform>()->Stretch({30, 30}, {30, 136});
    auto* grid = buttons->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {380, 76};
    grid->spacing = {18, 14};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    // Fit does nothing while this handle is unset, so the size given to the root above holds until
    // then.
    fit->grid = grid;
    return root;
}

engine::Object* BuildDialogButton(engine::World& w) {
    auto* button = build::Button(w, ModalWindow::kButtonTemplate, nullptr, "button_blue", {0, 0}, {380, 76}, "Button",
                                 "", 28);
    return &button->gameObject();
}

engine::Object* BuildPopUp(engine::World& w) {
    auto* root = build::Rect(w, PopUpWindow::kTemplate, nullptr, {0, 220}, {900, 120});
    auto* plate = root->AddComponent<engine::Image>();
    plate->sprite = "panel";
    plate->type = engine::ImageType::Sliced;
    // The pop-up layer has a bare backdrop, and the plate must not catch taps either, or it would
    // block what lies under the message.
    plate->raycastTarget = false;
    build::Label(w, "QuestionText", root, "", {0, 0}, {840, 100}, 34, "", build::kPale);
    return root;
}

}  // namespace

void RegisterDialogTemplates(engine::World& world) {
    auto& t = world.templates();
    t.Register(ModalWindow::kDialogTemplate, BuildDialogBox);
    t.Register(ModalWindow::kButtonTemplate, BuildDialogButton);
    t.Register(PopUpWindow::kTemplate, BuildPopUp);
}

DialogLayerParts BuildDialogLayer(engine::World& world, const std::string& name, int sortingOrder, bool dimmed) {
    DialogLayerParts parts;
    parts.canvas = build::Canvas(world, name, sortingOrder);
    parts.panel = build::Stretch(world, "Panel", parts.canvas);
    if (dimmed) {
        auto* dim = parts.panel->AddComponent<engine::Image>();
        dim->color = engine::Color(0, 0, 0, 0.5f);
    }
    parts.input = parts.panel->AddComponent<InputHandler>();
    // DialogLayer takes an active panel to mean that a dialog is on screen. Left active here, the
    // first Show would only queue its dialog.
    parts.panel->SetActive(false);
    return parts;
}

engine::Object* MakeQuestionDialog(engine::World& world, engine::Object* backdrop, const std::string& templateName,
                                   const std::string& question) {
    if (!backdrop || !world.templates().Has(templateName)) {
        engine::Log::Error("debug dialogs: the template \"" + templateName + "\" is missing; no dialog was made");
        return nullptr;
    }
    engine::Object* dialog = world.templates().Instantiate(templateName);
    dialog->SetParent(backdrop, false);
    if (auto* q = FindDescendant(dialog, "QuestionText"))
        if (auto* text = q->GetComponent<engine::Text>()) text->text = question;
    dialog->SetName("QuestionDialog");
    dialog->SetLocalScale({1, 1});
    // DialogLayer skips an object that is already in the wanted state, so the dialog has to start
    // inactive for its first showing to be traced as an open.
    dialog->SetActive(false);
    return dialog;
}

// Searches depth first: the whole branch under one child is tried before the next sibling, and the
// name of root itself is not compared. A null root gives null, so callers can pass on a lookup
// that failed.
engine::Object* FindDescendant(engine::Object* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Object* child : root->children()) {
        if (child->name() == name) return child;
        if (auto* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

}  // namespace Plonkar::DebugModule::DebugWindows
