#pragma once
#include "menus/framework/dialogs/Dialog.h"

namespace grumbold {

class UIMiniCameraCanvas;

/// The rocket-hit mini view's dialog: opened when a race is set up, closed
/// at the finish or when the race scene goes. The back key passes it by.
class UIMini : public Dialog<UIMini> {
public:
    static constexpr const char* kTemplateName = "UIMini";

    /// Opens the dialog, teaching the menu manager its template on first use.
    static void Show();
    static void Hide();

    /// The dialog's mini view, found among its children on first use.
    UIMiniCameraCanvas* uIMiniCameraCanvas();

    UIMini() { Cancelable = false; }
    void OnBackPressed() override {}

private:
    engine::Handle<UIMiniCameraCanvas> uIMiniCameraCanvas_;
};

}  // namespace grumbold
