/*
 * Opens the reward dialog and hands its content the amount, with a null callback because nothing
 * has to follow the announcement.
 */
#include "menus/framework/dialogs/GoldPanel.h"

::GoldPanelCanvas* GoldPanel::GoldPanelCanvas() {
    // Inactive children count too; an emptied handle is looked up again.
    if (!goldPanelCanvas.Get()) goldPanelCanvas = gameObject().GetComponentInChildren<::GoldPanelCanvas>(true);
    return goldPanelCanvas.Get();
}

void GoldPanel::ShowPaid(float amount, int kind) {
    Show();
    if (auto* panel = Instance())
        if (auto* canvas = panel->GoldPanelCanvas()) canvas->SetOnStart(amount, kind, nullptr);
}
