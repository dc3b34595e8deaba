/*
 * Finds the pop-up's canvas component on first use and remembers it.
 */
#include "menus/framework/GoldPanel.h"

::GoldPanelCanvas* GoldPanel::GoldPanelCanvas() {
    if (!goldPanelCanvas.Get()) goldPanelCanvas = gameObject().GetComponentInChildren<::GoldPanelCanvas>(true);
    return goldPanelCanvas.Get();
}
