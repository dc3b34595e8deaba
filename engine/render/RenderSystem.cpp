#include "engine/render/RenderSystem.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/RenderPose.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/renderers/VisibilityListener.h"
#include "engine/resources/Picture.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cstring>

namespace engine {

RenderSystem::RenderSystem(Graphics* window) : window_(window) {}
RenderSystem::~RenderSystem() {
    for (Renderer* r : active_) r->trackedBy_ = nullptr;
}

bool RenderSystem::EarlierMade(const Renderer* a, const Renderer* b) { return a->serial_ < b->serial_; }

void RenderSystem::Track(Renderer& r) {
    if (r.trackedBy_ == this) return;
    if (r.trackedBy_) r.trackedBy_->Untrack(r);
    r.trackedBy_ = this;
    // Mostly the newest renderer, which goes at the end.
    active_.insert(std::upper_bound(active_.begin(), active_.end(), &r, EarlierMade), &r);
    ++activeChanges_;
    HeardJoins(r);
}

void RenderSystem::HeardJoins(Renderer& r) {
    // The list of those heard of is kept up to date one renderer at a time
    // while the listeners' lookup holds; when it has changed, it is made
    // again at the next undrawn frame.
    if (!heardMade_) return;
    const std::uint64_t stamp = r.world().LookupStamp<VisibilityListener>();
    if (stamp != heardListenerStamp_) {
        heardMade_ = false;
        return;
    }
    if (!VisibilityHeard(r, stamp)) return;
    auto at = std::upper_bound(heard_.begin(), heard_.end(), &r, EarlierMade);
    if (at != heard_.begin() && *(at - 1) == &r) return;
    heard_.insert(at, &r);
}

void RenderSystem::Untrack(Renderer& r) {
    if (r.trackedBy_ != this) return;
    r.trackedBy_ = nullptr;
    auto it = std::lower_bound(active_.begin(), active_.end(), &r, EarlierMade);
    if (it != active_.end() && *it == &r) active_.erase(it);
    ++activeChanges_;
    if (auto h = std::find(heard_.begin(), heard_.end(), &r); h != heard_.end()) heard_.erase(h);
}

Graphics* RenderSystem::Offscreen(World& world) {
    const auto& s = world.screen();
    if (!offscreen_) offscreen_ = Graphics::Offscreen(s.width, s.height);
    else offscreen_->Resize(s.width, s.height);
    return offscreen_.get();
}

void RenderSystem::Cameras(const World& world, std::vector<Camera*>& out) {
    world.FindObjectsOfType(out);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

namespace {
std::uint64_t NextMatrixSerial() {
    static std::uint64_t next = 0;
    return ++next;
}
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void RenderSystem::OnObjectDestroyed(World&, Object& o) {
    const std::uint32_t slot = o.HandleIndex();
    if (slot >= matrixAt_.size() || matrixAt_[slot] == 0) return;
    Matrix& gone = matrices_[matrixAt_[slot] - 1];
    // No object has generation 0: whoever takes the entry next works its
    // matrix out afresh.
    gone.generation = 0;
    gone.sources.clear();
    freeMatrices_.push_back(matrixAt_[slot]);
    matrixAt_[slot] = 0;
}

Affine2D RenderSystem::ObjectToWorld(const Object& o) {
    return MatrixOf(o, o.world().LookupStamp<RenderPoseSource>()).m;
}

RenderSystem::Matrix& RenderSystem::MatrixOf(const Object& o, std::uint64_t poseStamp) {
    const std::uint32_t slot = o.HandleIndex();
    std::uint32_t at = slot < matrixAt_.size() ? matrixAt_[slot] : 0;
    if (at != 0) {
        if (Matrix& known = matrices_[at - 1]; known.generation == o.HandleGeneration()) {
            if (known.frame == matrixFrame_) return known;
            // Nothing up the chain moves by itself and no transform was set: last frame's matrix holds.
            if (known.still && known.poseStamp == poseStamp && known.transformVersion == o.transformVersion()) {
                known.frame = matrixFrame_;
                return known;
            }
        }
    } else {
        if (slot >= matrixAt_.size()) matrixAt_.resize(slot + 1, 0);
        if (!freeMatrices_.empty()) {
            at = freeMatrices_.back();
            freeMatrices_.pop_back();
        } else {
            matrices_.emplace_back();
            at = static_cast<std::uint32_t>(matrices_.size());
        }
        matrixAt_[slot] = at;
    }
    // By place, not by reference: working out a parent's matrix may make
    // room for it and move the entries.
    const std::size_t index = at - 1;
    Affine2D m;
    bool posed = false, still;
    {
        Matrix& known = matrices_[index];
        if (known.generation != o.HandleGeneration()) {
            known.sourcesKnown = known.localKnown = known.posedKnown = false;
            known.generation = o.HandleGeneration();
            known.serial = 0;  // another object's: its boxes say nothing of this one
        }
        if (!known.sourcesKnown || known.componentsVersion != o.componentsVersion()) {
            known.sources.clear();
            for (auto& c : o.components())
                if (auto* src = o.world().As<RenderPoseSource>(c.get())) known.sources.emplace_back(c.get(), src);
            known.sourcesKnown = true;
            known.componentsVersion = o.componentsVersion();
        }
        for (const auto& [c, src] : known.sources) {
            if (!c->enabled()) continue;
            Vec2 p;
            float rot;
            if (src->RenderPose(alpha_, p, rot)) {
                const Vec2 scale = o.lossyScale();
                if (!known.posedKnown || !SameBits(p, known.posedAt) || !SameBits(rot, known.posedRotation) ||
                    !SameBits(scale, known.posedScale)) {
                    known.posed = Affine2D::Pose(p, rot, scale);
                    known.posedAt = p;
                    known.posedRotation = rot;
                    known.posedScale = scale;
                    known.posedKnown = true;
                }
                m = known.posed;
                posed = true;
                break;
            }
        }
        still = known.sources.empty();
        if (!posed && (!known.localKnown || known.localVersion != o.localTransformVersion())) {
            // A pose set anew with the angle it had keeps the angle's cosine and sine.
            const float rotation = o.localRotation();
            if (!known.localKnown || !SameBits(rotation, known.localRotation)) {
                CosSinDegrees(rotation, known.localCos, known.localSin);
                known.localRotation = rotation;
            }
            known.local = Affine2D::PoseCosSin(o.localPosition(), known.localCos, known.localSin, o.localScale());
            known.localVersion = o.localTransformVersion();
            known.localKnown = true;
        }
    }
    if (!posed) {
        if (const Object* parent = o.parent()) {
            const Matrix& up = MatrixOf(*parent, poseStamp);
            m = up.m * matrices_[index].local;
            still = still && up.still;
        } else {
            m = matrices_[index].local;
        }
    }
    Matrix& known = matrices_[index];
    // The same matrix as before (a body at rest, or what hangs from one)
    // keeps its serial, so the boxes made from it hold.
    if (known.serial == 0 || !SameBits(m, known.m)) known.serial = NextMatrixSerial();
    known.frame = matrixFrame_;
    known.m = m;
    known.still = still;
    known.poseStamp = poseStamp;
    // Only a still matrix is ever checked against the version.
    if (still) known.transformVersion = o.transformVersion();
    return known;
}

bool RenderSystem::WorldBoundsOf(Renderer& r, Bounds& out, std::uint64_t poseStamp) {
    Bounds local;
    if (r.boundsNotified_) {
        // Its own box is measured again only once it says it changed.
        const std::uint64_t loads = SpriteCatalogue::Shared().loads();
        if (!r.localKnown_ || r.localVersion_ != r.boundsVersion_ || r.localLoads_ != loads) {
            r.localSome_ = r.LocalBounds(r.local_);
            r.localKnown_ = true;
            r.localVersion_ = r.boundsVersion_;
            r.localLoads_ = loads;
        }
        if (!r.localSome_) return false;
        local = r.local_;
    } else if (!r.LocalBounds(local)) {
        return false;
    }
    const Object& o = r.gameObject();
    const bool sameLocal = r.worldBoundsKnown_ && SameBits(local, r.worldBoundsLocal_);
    // Its object and everything above it hold still, and nothing was placed
    // since: the box found then holds, without a look at the matrix.
    if (sameLocal && r.worldBoundsStill_ && r.worldBoundsPoseStamp_ == poseStamp &&
        r.worldBoundsVersion_ == o.transformVersion()) {
        out = r.worldBounds_;
        return true;
    }
    const Matrix& known = MatrixOf(o, poseStamp);
    r.worldBoundsStill_ = known.still;
    r.worldBoundsPoseStamp_ = poseStamp;
    // The version the matrix was worked out at (one kept from earlier in
    // the frame may be older than the object's).
    if (known.still) r.worldBoundsVersion_ = known.transformVersion;
    if (sameLocal && r.worldBoundsMatrix_ == known.serial) {
        out = r.worldBounds_;
        return true;
    }
    const Affine2D& m = known.m;
    Vec2 c[4] = {m.Apply(local.min), m.Apply({local.max.x, local.min.y}), m.Apply(local.max), m.Apply({local.min.x, local.max.y})};
    out = {c[0], c[0]};
    for (auto& p : c) out.Encapsulate(p);
    r.worldBoundsKnown_ = true;
    r.worldBoundsMatrix_ = known.serial;
    r.worldBoundsLocal_ = local;
    r.worldBounds_ = out;
    return true;
}

void RenderSystem::OnFrameBegin(World&) { ++matrixFrame_; }

void RenderSystem::ViewsOf(const std::vector<Camera*>& cameras, std::vector<View>& out) {
    out.clear();
    for (Camera* c : cameras) out.push_back({c->cullingMask, c->WorldBounds()});
}

bool RenderSystem::Seen(Renderer& r, const std::vector<View>& views, std::uint64_t poseStamp) {
    Bounds b;
    if (!WorldBoundsOf(r, b, poseStamp)) return false;
    for (const View& c : views) {
        if (!(c.cullingMask & (1u << (r.gameObject().layer() & 31)))) continue;
        if (c.bounds.Overlaps(b)) return true;
    }
    return false;
}

bool RenderSystem::VisibilityHeard(Renderer& r, std::uint64_t listenerStamp) {
    if (r.visibilityAsked_) return true;
    const Object& o = r.gameObject();
    if (!r.listenersKnown_ || r.listenersComponents_ != o.componentsVersion() || r.listenersStamp_ != listenerStamp) {
        r.hasListener_ = false;
        for (auto& c : o.components())
            if (o.world().As<VisibilityListener>(c.get())) {
                r.hasListener_ = true;
                break;
            }
        r.listenersKnown_ = true;
        r.listenersComponents_ = o.componentsVersion();
        r.listenersStamp_ = listenerStamp;
    }
    return r.hasListener_;
}

void RenderSystem::MeasureVisibility(Renderer& r) {
    ++activeChanges_;  // a renderer asked of is heard from now on
    World& world = r.world();
    std::vector<Camera*> cameras;
    std::vector<View> views;
    Cameras(world, cameras);
    ViewsOf(cameras, views);
    // Asked in the middle of a frame: the matrices worked out now are not
    // the ones this frame ends with, so none is kept for the frame.
    ++matrixFrame_;
    r.visible_ = r.isActiveAndEnabled() && Seen(r, views, world.LookupStamp<RenderPoseSource>());
    ++matrixFrame_;
    HeardJoins(r);
}

void RenderSystem::UpdateVisibility(World& world, bool everyRenderer) {
    Cameras(world, cameras_);
    ViewsOf(cameras_, views_);
    visibilityChanges_.clear();
    if (!seeded_) {
        seeded_ = true;
        world.FindObjectsOfType(renderers_);
        for (Renderer* r : renderers_) Track(*r);
    }
    // Nothing in the pass adds or switches on a component.
    const std::uint64_t poseStamp = world.LookupStamp<RenderPoseSource>();
    const std::uint64_t listenerStamp = everyRenderer ? 0 : world.LookupStamp<VisibilityListener>();
    // An undrawn frame looks at the renderers someone hears of alone: the
    // list follows the renderers that come, go or are asked of, and is
    // worked out again whole when a listener is added or switched on (one
    // that leaves is seen below, by the same question).
    if (!everyRenderer && (!heardMade_ || heardListenerStamp_ != listenerStamp)) {
        heard_.clear();
        for (Renderer* r : active_)
            if (VisibilityHeard(*r, listenerStamp)) heard_.push_back(r);
        heardMade_ = true;
        heardListenerStamp_ = listenerStamp;
    }
    for (Renderer* r : everyRenderer ? active_ : heard_) {
        // Waiting for the frame's end to be destroyed: out of the pass already.
        if (!r->isActiveAndEnabled()) continue;
        if (!everyRenderer && !VisibilityHeard(*r, listenerStamp)) continue;
        const bool seen = Seen(*r, views_, poseStamp);
        if (seen != r->visible_) visibilityChanges_.emplace_back(r, seen);
    }
    // Hidden or removed renderers count as unseen.
    for (auto& [h, seen] : visibilityChanges_) {
        Renderer* r = h.Get();
        if (!r) continue;
        r->visible_ = seen;
        Handle<Object> obj(&r->gameObject());
        std::vector<Handle<Component>> comps;
        for (auto& c : r->gameObject().components()) comps.emplace_back(c.get());
        for (auto& hc : comps) {
            Component* c = hc.Get();
            if (!c || !obj || !c->isActiveAndEnabled()) continue;
            auto* listener = world.As<VisibilityListener>(c);
            if (!listener) continue;
            if (seen) listener->OnBecameVisible();
            else listener->OnBecameInvisible();
        }
    }
}

void RenderSystem::DrawWorld(World& world, Graphics& g) {
    drawn_ = 0;
    if (!drawing_) {
        // Asked from outside the frame: what the preparations move is not
        // where this frame's matrices have it.
        PrepareDrawing();
        ++matrixFrame_;
    }
    Cameras(world, cameras_);
    const std::vector<Camera*>& cams = cameras_;
    if (cams.empty()) {
        g.Clear(Color::Black());
        return;
    }
    ListDrawn(world);
    bool first = true;
    for (Camera* cam : cams) {
        float x, y, w, h;
        cam->PixelRect(x, y, w, h);
        g.PushClip({x, y, w, h});
        if (first && (x > 0 || y > 0 || w < g.width() || h < g.height())) g.Clear(Color::Black());
        if (cam->clearBackground) {
            // An opaque background over a window's whole picture is a clear:
            // the same pixels, where a fill costs a software OpenGL a pass
            // over every pixel.
            const bool whole = x <= 0 && y <= 0 && x + w >= g.width() && y + h >= g.height();
            if (whole && !g.offscreen() && Color::ToByte(cam->backgroundColor.a) == 255) g.Clear(cam->backgroundColor);
            else g.FillRect({x, y, w, h}, cam->backgroundColor);
        }
        first = false;
        const Affine2D worldToScreen = cam->WorldToScreen();
        const float ppu = h / (2 * std::max(1e-4f, cam->orthographicSize));
        const Bounds view = cam->WorldBounds();
        for (Renderer* drawn : drawList_) {
            Renderer& r = *drawn;
            if (!(cam->cullingMask & (1u << (r.gameObject().layer() & 31)))) continue;
            Bounds b;
            if (!WorldBoundsOf(r, b, world.LookupStamp<RenderPoseSource>()) || !b.Overlaps(view)) continue;
            RenderContext ctx{g, *cam, worldToScreen, ObjectToWorld(r.gameObject()), ppu};
            r.Draw(ctx);
            ++drawn_;
        }
        g.PopClip();
    }
}

void RenderSystem::ListDrawn(World& world) {
    const std::uint64_t stamp = world.LookupStamp<Renderer>();
    bool remake = !drawItemsMade_ || stamp != drawItemsStamp_;
    for (std::size_t i = 0; i < drawItems_.size() && !remake; ++i) {
        const DrawItem& it = drawItems_[i];
        if (const Renderer* r = it.r.Get(); r && (r->sortingLayerIndex() != it.layer || r->sortingOrder != it.order))
            remake = true;
    }
    if (remake) {
        drawItems_.clear();
        std::size_t seq = 0;
        world.FindObjectsOfType(renderers_);
        for (Renderer* r : renderers_) drawItems_.push_back({r, r->sortingLayerIndex(), r->sortingOrder, seq++});
        std::sort(drawItems_.begin(), drawItems_.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.seq < b.seq;
        });
        drawItemsMade_ = true;
        drawItemsStamp_ = stamp;
    }
    // The world's lookup now, in the kept order: the same renderers but
    // those switched off or gone since the order was made.
    drawList_.clear();
    for (const DrawItem& it : drawItems_)
        if (Renderer* r = it.r.Get(); r && r->isActiveAndEnabled()) drawList_.push_back(r);
}

bool RenderSystem::DrawsThisFrame(const World& world) const {
    const std::int64_t frame = world.time().frameCount;
    const bool shot = std::any_of(shots_.begin(), shots_.end(), [&](auto& s) { return s.first == frame; });
    return window_ || shot || everyFrame_ || requested_ || !captures_.empty();
}

void RenderSystem::BeforeDrawing(Component& owner, std::function<void()> prepare) {
    beforeDrawing_.emplace_back(&owner, std::move(prepare));
}

void RenderSystem::PrepareDrawing() {
    std::erase_if(beforeDrawing_, [](const auto& entry) { return !entry.first; });
    // By place: a preparation may ask for another.
    for (std::size_t i = 0; i < beforeDrawing_.size(); ++i)
        if (Component* owner = beforeDrawing_[i].first.Get(); owner && owner->isActiveAndEnabled()) {
            auto prepare = beforeDrawing_[i].second;
            prepare();
        }
}

void RenderSystem::OnLateFrame(World& world) {
    alpha_ = world.time().fixedAlpha;
    const bool drawn = DrawsThisFrame(world);
    // Before the visibility pass, which keeps the matrices it works out for the drawing.
    if (drawn) PrepareDrawing();
    UpdateVisibility(world, drawn);
    target_ = window_;
    if (!target_ && drawn) target_ = Offscreen(world);
    requested_ = false;
    if (!target_) return;
    drawing_ = true;
    DrawWorld(world, *target_);
}

void RenderSystem::OnFrameEnd(World& world) {
    if (drawing_ && target_) {
        const std::int64_t frame = world.time().frameCount;
        for (auto& [f, file] : shots_) {
            if (f != frame) continue;
            if (target_->SavePng(file)) Log::Info("screenshot of frame " + std::to_string(frame) + " written to " + file);
            else ++failedShots_;
        }
        if (!captures_.empty()) {
            const auto bytes = target_->ReadPixels();
            const Picture picture = Picture::FromRgba8TopDown(target_->width(), target_->height(), bytes.data());
            auto waiting = std::move(captures_);
            captures_.clear();
            for (auto& done : waiting) done(picture);
        }
        target_->EndFrame();
    }
    drawing_ = false;
}

void RenderSystem::CaptureFrame(std::function<void(const Picture&)> done) {
    if (done) captures_.push_back(std::move(done));
}

}  // namespace engine
