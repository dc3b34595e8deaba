/*
 * Opens and closes the mini view's dialog, registering its template with the menu manager when
 * needed.
 */
#include "race/hud/UIMini.h"

#include "menus/framework/MenuManager.h"
#include "race/hud/UIMiniCameraCanvas.h"

namespace grumbold {

void UIMini::Show() {
    MenuManager* manager = MenuManager::Ensure();
    if (!manager) return;
    if (!manager->GetDialogTemplate<UIMini>()) {
        // Checked before the push, so the manager's list never gains an entry for a template the
        // world lacks.
        if (!manager->world().templates().Has(kTemplateName)) return;
        manager->dialogTemplates.push_back(MenuManager::TemplateOf<UIMini>(kTemplateName));
    }
    Dialog<UIMini>::Open();
}

void UIMini::Hide() { Dialog<UIMini>::Close(); }

UIMiniCameraCanvas* UIMini::uIMiniCameraCanvas() {
    if (!uIMiniCameraCanvas_.Get()) uIMiniCameraCanvas_ = gameObject().GetComponentInChildren<UIMiniCameraCanvas>(true);
    return uIMiniCameraCanvas_.Get();
}

}  // namespace grumbold
