#pragma once
// The race set-up's calls into the level world's shadows and parallax
// background and into the rocket-hit mini view. Those pieces come with the
// level world; until then the calls do nothing.

namespace engine {
class Object;
}

namespace grumbold {

struct ShadowPool {
    static void DisableHighObjects(float) {}
    static void DisableSizeLess(float) {}
    static void StartShadows() {}
    static void Add(engine::Object*, float) {}
};

struct ParallaxSystem {
    static void Create(engine::Object*, int /*location*/) {}
};

struct UIMini {
    static void Show() {}
    static void Hide() {}
};

struct UIMiniCameraCanvas {
    static void SetOnStart() {}
};

struct TutorialInterface {
    /// The first-race tutorial runs; it comes with the tutorial itself.
    static bool isTutorial() { return false; }
};

}  // namespace grumbold
