#pragma once

namespace engine {
class World;
}

namespace grumbold {

/// "AudioCheck": starts the menu music and a button click, then switches to
/// the next language and refreshes its labels (two filled by a reference
/// list, one that follows its key by itself), with a `label NAME TEXT` trace
/// line for each before and after, then plays a pickup sound and changes to
/// the race music.
void BuildAudioCheck(engine::World& world);

/// "TestLocalization": shows the code of the loaded language and stores the
/// next one; its button (or a tap anywhere) reloads the scene, which then
/// shows that next language.
void BuildTestLocalization(engine::World& world);

}  // namespace grumbold
