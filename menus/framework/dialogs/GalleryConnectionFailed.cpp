/*
 * Finds the gallery's failure panel and switches it on; the activeSelf check keeps repeated
 * failures from tracing a panel that is already up.
 */
#include "menus/framework/dialogs/GalleryConnectionFailed.h"

#include "engine/scene/World.h"
#include "engine/log/WindowTrace.h"

void ShowGalleryConnectionFailed(engine::World& world) {
    auto* windows = world.FindObjectOfType<IGalleryConnectionFailed>(true);
    if (!windows) return;
    auto* panel = windows->ConnectionFailedPanel();
    if (!panel || panel->activeSelf()) return;
    panel->SetActive(true);
    TraceWindow(panel->name(), true);
}
