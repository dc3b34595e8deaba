#pragma once
#include "engine/render/Affine2D.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Subsystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Camera;
class Object;
class Picture;
class Renderer;
class RenderPoseSource;

/// Draws the world after LateUpdate: every enabled camera in order of depth,
/// and in each the visible renderers by sorting layer, then order, then age.
/// Objects are drawn at their physics-interpolated pose when a component of
/// theirs (or of an ancestor) is a RenderPoseSource.
///
/// With a window it draws every frame into the window's Graphics. Headless it
/// draws only the frames that are captured (`--screenshot`) or asked for, into
/// an offscreen picture of the world's screen size, so headless runs stay fast.
/// Visibility (Renderer::isVisible, VisibilityListener) is worked out every
/// frame either way, over the renderers that are switched on: they join the
/// pass as they are switched on and leave it as they are switched off (so
/// the level's renderers switched off far from the camera cost nothing). On
/// a headless frame that is not drawn, the pass measures only the renderers
/// whose object has a VisibilityListener and those someone has asked
/// isVisible of: nobody else can tell the difference.
///
/// Overlays (widgets, the debug GUI) draw through graphics() while drawing()
/// is true: from this system's OnLateFrame to its OnFrameEnd, which is where a
/// captured frame is written.
class RenderSystem : public Subsystem {
public:
    /// `window` may be null (headless).
    explicit RenderSystem(Graphics* window = nullptr);
    ~RenderSystem() override;

    /// Frames to write as PNG: (frame number, file). Frame 1 is the first.
    void SetScreenshots(std::vector<std::pair<std::int64_t, std::string>> shots) { shots_ = std::move(shots); }
    /// Screenshots whose frame came but whose file could not be written.
    int failedScreenshots() const { return failedShots_; }
    /// Headless: draw every frame (tests of what is drawn).
    void SetDrawEveryFrame(bool on) { everyFrame_ = on; }
    /// Headless: draw the current frame too.
    void RequestFrame() { requested_ = true; }
    /// The screen as drawn this frame (world, widgets and debug GUI), handed
    /// to `done` at the frame's end, where `--screenshot` writes its files.
    /// Headless, the frame is drawn for it; asked for late in a frame that
    /// is not drawn, it is the next frame's picture.
    void CaptureFrame(std::function<void(const Picture&)> done);

    /// Whether the current frame is to be drawn, as asked so far: a window's
    /// always is; headless, a frame is drawn for a screenshot, when every
    /// frame is, or once asked for (a question later in the frame may still
    /// ask for it).
    bool DrawsThisFrame(const World& world) const;
    /// `prepare` runs on every frame that is drawn, before the drawing, as
    /// long as `owner` lives: for what only a picture needs, left undone on
    /// the frames headless runs do not draw.
    void BeforeDrawing(Component& owner, std::function<void()> prepare);

    /// The frame is being drawn: overlays may draw now.
    bool drawing() const { return drawing_; }
    /// Where this frame is drawn, or null when it is not drawn.
    Graphics* graphics() const { return drawing_ ? target_ : nullptr; }
    /// The offscreen picture (made on first use at the world's screen size).
    Graphics* Offscreen(World& world);
    /// Where a frame drawn now is drawn: the window, else the offscreen picture.
    Graphics* Target(World& world) { return window_ ? window_ : Offscreen(world); }

    /// Draws the world's cameras into a Graphics now (tests, tools).
    void DrawWorld(World& world, Graphics& g);
    /// The object's world matrix as drawn this frame (interpolated).
    Affine2D ObjectToWorld(const Object& object);
    /// The object's position as drawn this frame.
    Vec2 RenderPosition(const Object& object) { return ObjectToWorld(object).Apply({0, 0}); }
    /// The enabled cameras, by depth, into `out`.
    static void Cameras(const World& world, std::vector<Camera*>& out);

    /// Renderers drawn in the last drawn frame (for benchmarks and tests).
    int drawnCount() const { return drawn_; }

    void OnFrameBegin(World& world) override;
    void OnLateFrame(World& world) override;
    void OnFrameEnd(World& world) override;
    /// A dead object's matrix goes back for the next object measured.
    void OnObjectDestroyed(World& world, Object& object) override;
    /// Object matrices held (in use or free): as many as objects measured at once.
    std::size_t matricesHeld() const { return matrices_.size(); }

    /// Renderers in the visibility pass (switched on), for tests.
    std::size_t trackedCount() const { return active_.size(); }

private:
    friend class Renderer;
    /// A renderer switched on or off (Renderer's OnEnable / OnDisable).
    void Track(Renderer& r);
    void Untrack(Renderer& r);
    static bool EarlierMade(const Renderer* a, const Renderer* b);

    /// `everyRenderer`: false on a headless frame that is not drawn.
    void UpdateVisibility(World& world, bool everyRenderer);
    /// Runs the preparations of BeforeDrawing.
    void PrepareDrawing();
    /// Whether anything hears of the renderer's visibility.
    bool VisibilityHeard(Renderer& r, std::uint64_t listenerStamp);
    /// A renderer asked isVisible for the first time: its answer now.
    void MeasureVisibility(Renderer& r);

    /// `poseStamp`: the world's LookupStamp of RenderPoseSource now.
    bool WorldBoundsOf(Renderer& r, Bounds& out, std::uint64_t poseStamp);

    Graphics* window_ = nullptr;
    std::unique_ptr<Graphics> offscreen_;
    Graphics* target_ = nullptr;
    std::vector<std::pair<std::int64_t, std::string>> shots_;
    int failedShots_ = 0;
    std::vector<std::function<void(const Picture&)>> captures_;
    std::vector<std::pair<Handle<Component>, std::function<void()>>> beforeDrawing_;
    bool everyFrame_ = false;
    bool requested_ = false;
    bool drawing_ = false;
    int drawn_ = 0;
    double alpha_ = 0;
    // The object matrices, one for each live object drawn or measured
    // (`matrixAt_` by handle slot: one past its place, 0 for none): this
    // frame's, or an earlier frame's kept for objects that only move when
    // told to. A dead object's goes to `freeMatrices_` (one past its place),
    // so that the list holds as many as were alive at once, not one for
    // every slot an object was ever drawn in.
    struct Matrix {
        std::uint64_t frame = 0;
        std::uint32_t generation = 0;
        Affine2D m;
        bool still = false;  // no RenderPoseSource on the object or above it
        std::uint64_t poseStamp = 0;
        std::uint64_t transformVersion = 0;
        std::uint64_t serial = 0;  // new whenever m is worked out again
        // The object's RenderPoseSource components, in the object's order,
        // as of its componentsVersion.
        bool sourcesKnown = false;
        std::uint64_t componentsVersion = 0;
        std::vector<std::pair<Component*, const RenderPoseSource*>> sources;
        // The object's own pose as a matrix, as of its localTransformVersion,
        // and the cosine and sine of its angle then.
        bool localKnown = false;
        std::uint64_t localVersion = 0;
        Affine2D local;
        float localRotation = 0, localCos = 1, localSin = 0;
        // The last pose a source gave and its matrix (a body at rest gives the same one).
        bool posedKnown = false;
        Vec2 posedAt, posedScale;
        float posedRotation = 0;
        Affine2D posed;
    };
    Matrix& MatrixOf(const Object& object, std::uint64_t poseStamp);
    std::vector<Matrix> matrices_;
    std::vector<std::uint32_t> matrixAt_;
    std::vector<std::uint32_t> freeMatrices_;
    std::uint64_t matrixFrame_ = 1;
    // The visibility pass's lists, kept between frames for their storage.
    struct View {
        std::uint32_t cullingMask;
        Bounds bounds;
    };
    std::vector<View> views_;
    static void ViewsOf(const std::vector<Camera*>& cameras, std::vector<View>& out);
    /// Whether one of the views sees the renderer.
    bool Seen(Renderer& r, const std::vector<View>& views, std::uint64_t poseStamp);
    std::vector<Renderer*> renderers_;
    // The switched-on renderers, by creation (the order of the world's
    // lookups, so that the visibility calls go out in the same order).
    std::vector<Renderer*> active_;
    bool seeded_ = false;  // renderers switched on before this system was made are in
    std::uint64_t activeChanges_ = 0;  // grows when active_ changes or a renderer is first asked of
    // The renderers of active_ someone hears of, in its order, as of the
    // listeners' lookup stamp: those that come or are asked of join it, those
    // that go leave it.
    std::vector<Renderer*> heard_;
    bool heardMade_ = false;
    std::uint64_t heardListenerStamp_ = 0;
    void HeardJoins(Renderer& r);
    std::vector<std::pair<Handle<Renderer>, bool>> visibilityChanges_;
    std::vector<Camera*> cameras_;
    // The drawing order: the renderers switched on when it was made, by
    // sorting layer, then order, then their place in the world's lookup. It
    // is made again only when a renderer is added or switched on, a scene
    // loads or goes, or a listed renderer's layer or order changes; one
    // switched off or gone leaves the rest in the order they had.
    struct DrawItem {
        Handle<Renderer> r;
        int layer, order;
        std::size_t seq;
    };
    std::vector<DrawItem> drawItems_;
    std::uint64_t drawItemsStamp_ = 0;
    bool drawItemsMade_ = false;
    std::vector<Renderer*> drawList_;  // this drawing's renderers, in order
    /// Brings the drawing order up to date and fills drawList_ from it.
    void ListDrawn(World& world);
};

}  // namespace engine
