#include "menus/framework/dialogs/GoldPanel.h"

::GoldPanelCanvas* GoldPanel::GoldPanelCanvas() {
    if (!goldPanelCanvas.Get()) goldPanelCanvas = gameObject().GetComponentInChildren<::GoldPanelCanvas>(true);
    return goldPanelCanvas.Get();
}
