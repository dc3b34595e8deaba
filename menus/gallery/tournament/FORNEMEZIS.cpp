/*
 * Each enable starts a routine that looks for the gallery model frame by frame and only then hooks
 * the click; disabling clears the button's listeners, so the next enable starts from none.
 */
#include "menus/gallery/tournament/FORNEMEZIS.h"

#include "engine/scene/World.h"
#include "menus/gallery/LevelGalleryModel.h"

void FORNEMEZIS::OnEnable() { StartRoutine(Whait()); }

engine::Routine FORNEMEZIS::Whait() {
    while (!LGM.Get()) {
        co_await engine::NextFrame();
        LGM = world().FindObjectOfType<LevelGalleryModel>();
    }
    if (auto* button = POEHALI.Get()) button->onClick.Add(this, [this] { Clic(); });
}

void FORNEMEZIS::Clic() {
    if (auto* parent = Parent.Get()) parent->SetActive(false);
    if (auto* model = LGM.Get()) model->ForNemezis();
}

void FORNEMEZIS::OnDisable() {
    if (auto* button = POEHALI.Get()) button->onClick.RemoveAllListeners();
}
