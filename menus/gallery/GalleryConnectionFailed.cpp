/*
 * Shows the gallery's failure panel through the IGalleryConnectionFailed component found in the
 * world, if there is one.
 */
#include "menus/gallery/GalleryConnectionFailed.h"

#include "engine/scene/World.h"

void ShowGalleryConnectionFailed(engine::World& world) {
    auto* windows = world.FindObjectOfType<IGalleryConnectionFailed>(true);
    if (!windows) return;
    if (auto* panel = windows->ConnectionFailedPanel()) panel->SetActive(true);
}
