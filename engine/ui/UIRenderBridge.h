#pragma once
#include "engine/scene/Subsystem.h"
#include "engine/ui/DrawList.h"

#include <cstdint>
#include <unordered_map>

struct SDL_Texture;

namespace engine {

class Graphics;
class Picture;

/// Draws the widgets (UISystem) and then the debug GUI (GuiSystem) over the
/// world in every frame the renderer draws. It must be registered before the
/// RenderSystem, so that it draws before the frame is shown or captured.
class UIRenderBridge : public Subsystem {
public:
    ~UIRenderBridge() override;
    /// On a frame that is to be drawn, the widgets are laid out (labels fitted
    /// to their boxes) with the renderer's font from the start, the first
    /// drawn frame too, not with an estimate of it.
    void OnFrameBegin(World& world) override;
    void OnFrameEnd(World& world) override;
    /// Draws a list with the renderer's graphics.
    void Draw(Graphics& g, const DrawList& list);

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::int64_t lastUsed = 0;
    };
    SDL_Texture* TextureOf(Graphics& g, const Picture& p);
    static void MeasureWith(World& world, Graphics* g);
    std::unordered_map<const Picture*, Uploaded> pictures_;
    std::int64_t frame_ = 0;
    bool named_ = false;
};

}  // namespace engine
