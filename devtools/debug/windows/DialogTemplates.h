#pragma once
#include <string>

namespace engine {
class World;
class Object;
}  // namespace engine

namespace Plonkar::DebugModule::DebugWindows {

class InputHandler;

/// Registers the debug dialogs' templates: "DialogBoxTemplate" (a panel with
/// the text "QuestionText" over the button grid "ButtonPanel"),
/// "DialogBoxButtonTemplate" (a button with its caption "Text") and
/// "PopUpTemplate" (a plate with the text "QuestionText").
void RegisterDialogTemplates(engine::World& world);

/// A dialog layer's overlay canvas with its backdrop "Panel" over the whole
/// screen (inactive, carrying an InputHandler): dimmed, or bare and letting
/// taps through.
struct DialogLayerParts {
    engine::Object* canvas = nullptr;
    engine::Object* panel = nullptr;
    InputHandler* input = nullptr;
};
DialogLayerParts BuildDialogLayer(engine::World& world, const std::string& name, int sortingOrder, bool dimmed);

/// A hidden copy of a dialog template under the backdrop, named
/// "QuestionDialog", its "QuestionText" showing the question; null (logged)
/// without the template or the backdrop.
engine::Object* MakeQuestionDialog(engine::World& world, engine::Object* backdrop, const std::string& templateName,
                                   const std::string& question);

/// The first object of that name at or below `root`, inactive ones included.
engine::Object* FindDescendant(engine::Object* root, const std::string& name);

}  // namespace Plonkar::DebugModule::DebugWindows
