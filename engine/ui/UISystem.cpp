/*
 * Lays canvases and panels out into sorted layers, draws them, finds what lies under a point and
 * turns touches into widget events. CollectLayers builds the elements back to front; BuildDrawList
 * reads them forwards and Raycast backwards, so what is drawn on top is hit first. OnFrameBegin
 * passes touches to Down, Move and Up, and a Pointer per finger carries the handlers found at the
 * press through to the release. The last tap is shared by all fingers and lets Down hold back a
 * tap that follows too quickly. Layers are collected afresh on each call, so a raycast costs a
 * walk over the widgets.
 */
#include "engine/ui/UISystem.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClosingWindow.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/RectMask.h"
#include "engine/ui/layout/UILayout.h"
#include "engine/ui/lite/UIPanel.h"
#include "engine/ui/lite/UIRoot.h"
#include "engine/ui/lite/UIWidget.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {
namespace {

// With no clip yet, the new box is the result. Boxes that do not meet give an empty box rather
// than no clip, which would show everything: 0 to 10 and 20 to 30 give 20 to 20.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    Vec2 lo{std::max(a->x, b.x), std::max(a->y, b.y)};
    Vec2 hi{std::min(a->xMax(), b.xMax()), std::min(a->yMax(), b.yMax())};
    if (hi.x < lo.x) hi.x = lo.x;
    if (hi.y < lo.y) hi.y = lo.y;
    return Rect::MinMax(lo, hi);
}

// The upright box around the four mapped corners. For a turned rectangle it is larger than the
// shape, so a turned mask clips to its bounds and not to its edges.
Rect ScreenBox(const Affine2D& m, const Rect& r) {
    Vec2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.x, r.yMax()})};
    Vec2 lo = pts[0], hi = pts[0];
    for (auto& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

// Lays a canvas out from its root down, each object from its parent, so a
// whole canvas costs one step per object.
void WalkCanvas(const Object& o, const Object& layerRoot, const Affine2D& toScreen, const Rect& rect, float scale,
                float alpha, bool blocks, std::optional<Rect> clip, UISystem::Layer& layer) {
    if (!o.activeSelf()) return;
    if (&o != &layerRoot)
        if (auto* c = o.GetComponent<Canvas>(); c && c->enabled()) return;  // a layer of its own
    // Groups multiply on the way down: 0.5 under 0.5 gives 0.25. Both values are this call's own
    // copies, so siblings of the object are not touched.
    for (auto* g : o.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
    }
    // Narrowed before the graphics are added, so the mask clips its own object's graphics as well
    // as its children.
    if (auto* mask = o.GetComponent<RectMask>(); mask && mask->enabled()) clip = Intersect(clip, ScreenBox(toScreen, rect));
    // An object's graphics go in before its children's, so children draw over their parent and are
    // hit before it.
    for (auto* g : o.GetComponents<Graphic>())
        if (g->enabled())
            layer.elements.push_back({g, toScreen, rect, scale, Color(1, 1, 1, alpha), clip, g->raycastTarget && blocks});
    for (Object* child : o.children()) {
        Rect childRect = UILayout::RectInParent(*child, rect);
        // A scaled object scales its words and borders with it, not only its box.
        const Vec2 s = child->localScale();
        // The geometric mean of the two axes: a scale of 4 by 1 makes words and borders twice as
        // large. The absolute value keeps the root valid for an object mirrored on one axis.
        const float childScale = scale * std::sqrt(std::fabs(s.x * s.y));
        WalkCanvas(*child, layerRoot, toScreen * UILayout::ToParent(*child, rect), childRect, childScale, alpha, blocks, clip,
                   layer);
    }
}

// Gathers a panel's widgets with their depths in tree order and leaves the sorting to the caller.
// An enabled panel further down ends the branch, as it makes a layer of its own.
void WalkPanel(const Object& o, const Object& panelObject, const Affine2D& toScreen, std::optional<Rect> clip,
               float alpha, std::vector<std::pair<int, UISystem::Element>>& out) {
    if (!o.activeSelf()) return;
    if (&o != &panelObject)
        if (auto* p = o.GetComponent<UIPanel>(); p && p->enabled()) return;
    for (auto* w : o.GetComponents<UIWidget>())
        if (w->enabled())
            out.push_back({w->depth, {w, toScreen, w->LocalRect(), toScreen.ScaleFactors().x, Color(1, 1, 1, alpha), clip,
                                      w->raycastTarget}});
    for (Object* child : o.children())
        WalkPanel(*child, panelObject, toScreen * Affine2D::Pose(child->localPosition(), child->localRotation(),
                                                                 child->localScale()),
                  clip, alpha, out);
}

template <class T>
Component* HandlerFor(Object* o) {
    // The object itself is tried first. A handler that is switched off is passed over, so the
    // event climbs on to an ancestor.
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return c.get();
    return nullptr;
}

// The control a press goes to: its click handler, else its press or drag handler.
Component* TargetAt(Object* hit) {
    // A click handler further up wins over a press handler nearer the hit, so all parts of one
    // button count as the same target.
    if (Component* c = HandlerFor<IPointerClickHandler>(hit)) return c;
    if (Component* c = HandlerFor<IPointerDownHandler>(hit)) return c;
    return HandlerFor<IDragHandler>(hit);
}

// A widget of a window that is closing takes no tap: the press or the
// release over it goes to nothing.
Object* InOpenWindow(Object* hit) { return hit && ClosingWindow::At(*hit) ? nullptr : hit; }

// A stored handler may be gone or switched off by the time its event comes, even through the event
// just sent, so it is checked again before each call.
template <class T>
T* As(const Handle<Component>& h) {
    Component* c = h.Get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<T*>(c) : nullptr;
}

}  // namespace

std::vector<UISystem::Layer> UISystem::CollectLayers(World& world) const {
    std::vector<Layer> layers;
    // The last tie-break of the sort: of layers alike in all else, the one found later lies in
    // front.
    std::size_t sequence = 0;
    for (Canvas* c : world.FindObjectsOfType<Canvas>()) {
        Layer layer{c->sortingOrder, 0, 0, sequence++, {}};
        const Object& o = c->gameObject();
        // What lies above the canvas (groups on a parent) still counts.
        float alpha = o.parent() ? CanvasGroup::AlphaAt(*o.parent()) : 1.0f;
        bool blocks = !o.parent() || CanvasGroup::BlocksRaycastsAt(*o.parent());
        WalkCanvas(o, o, UILayout::ToScreen(o), UILayout::LocalRect(o), UILayout::ScreenScale(o), alpha, blocks,
                   std::nullopt, layer);
        layers.push_back(std::move(layer));
    }
    for (UIPanel* p : world.FindObjectsOfType<UIPanel>()) {
        // The kind, 1 here and 0 for canvases, puts panels in front of canvases of the same
        // sorting order; depth then orders the panels among themselves.
        Layer layer{p->sortingOrder, 1, p->depth, sequence++, {}};
        std::optional<Rect> clip;
        if (p->clipping) {
            Rect r = p->clipRegion;
            // The clip region's x and y are its centre: x 10 with width 40 gives a left edge at
            // -10.
            clip = ScreenBox(WidgetToScreen(p->gameObject()), {r.x - r.width / 2, r.y - r.height / 2, r.width, r.height});
        }
        std::vector<std::pair<int, Element>> widgets;
        WalkPanel(p->gameObject(), p->gameObject(), WidgetToScreen(p->gameObject()), clip, p->FinalAlpha(), widgets);
        // The sort must be stable, so that widgets of equal depth keep their tree order, parents
        // behind children.
        std::stable_sort(widgets.begin(), widgets.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [depth, e] : widgets) layer.elements.push_back(std::move(e));
        layers.push_back(std::move(layer));
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return std::tie(a.sortingOrder, a.kind, a.depth, a.sequence) < std::tie(b.sortingOrder, b.kind, b.depth, b.sequence);
    });
    return layers;
}

Object* UISystem::Raycast(World& world, Vec2 screen) const {
    auto layers = CollectLayers(world);
    for (auto l = layers.rbegin(); l != layers.rend(); ++l) {
        for (auto e = l->elements.rbegin(); e != l->elements.rend(); ++e) {
            Graphic* g = e->graphic.Get();
            // A graphic that takes no touches lets them through to what lies behind, and a clipped
            // one cannot be hit where it is not drawn.
            if (!g || !e->hittable) continue;
            if (e->clip && !e->clip->Contains(screen)) continue;
            // The point is brought into the widget's own frame, so a turned widget is hit by its
            // real shape and not by its screen box.
            if (e->rect.Contains(e->toScreen.Inverse().Apply(screen))) return &g->gameObject();
        }
    }
    return nullptr;
}

DrawList UISystem::BuildDrawList(World& world) const {
    // Rows sized by their words are laid out again with the measure the
    // words are drawn with (the renderer's font, once there is one).
    for (HorizontalLayoutGroup* row : world.FindObjectsOfType<HorizontalLayoutGroup>()) row->Arrange();
    DrawList list;
    for (auto& layer : CollectLayers(world)) {
        // An element's clip already includes those of its parents, so one clip is open at a time,
        // and it is switched only when the next element's differs.
        std::optional<Rect> current;
        for (auto& e : layer.elements) {
            Graphic* g = e.graphic.Get();
            if (!g) continue;
            if (e.clip != current) {
                if (current) list.commands.push_back(DrawCommand::PopClip());
                if (e.clip) {
                    DrawCommand push;
                    push.kind = DrawCommand::Kind::PushClip;
                    push.box = *e.clip;
                    list.commands.push_back(std::move(push));
                }
                current = e.clip;
            }
            g->Draw(list, {e.toScreen, e.rect, e.screenScale, e.groupTint, measure_});
        }
        // Closed here, so the next layer starts without a clip.
        if (current) list.commands.push_back(DrawCommand::PopClip());
    }
    return list;
}

PointerEventData UISystem::EventFor(const Pointer& p, Vec2 pos, Vec2 delta) const {
    PointerEventData e;
    e.pointerId = p.id;
    e.position = pos;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.dragging = p.dragging;
    e.scale = p.scale;
    return e;
}

void UISystem::Down(World& world, int id, Vec2 pos) {
    Object* hit = InOpenWindow(Raycast(world, pos));
    Pointer p;
    p.id = id;
    p.pressPosition = p.lastPosition = pos;
    p.scale = hit ? UILayout::ScreenScale(*hit) : 1;
    p.eligibleForClick = true;
    p.target = TargetAt(hit);
    // Taken from the real-time clock, so the game's time scale does not alter what counts as
    // quick.
    p.pressTime = world.time().realtimeSinceStartup;
    const bool quick = lastTap_.valid && p.pressTime - lastTap_.time < kQuickTapSeconds;
    if (quick && lastTap_.hadTarget && p.target.Get() && !(p.target == lastTap_.target)) {
        // Something took the first tap's place since: the finger meant what was there.
        if (TargetAt(Raycast(world, lastTap_.at)) == p.target.Get()) {
            p.heldBack = true;
            pointers_[id] = p;
            return;
        }
    }
    // The same control was clicked a moment ago. Unless it takes quick taps, it still gets the
    // press and the release but no second click.
    if (quick && lastTap_.clicked && p.target.Get() && p.target == lastTap_.target) {
        auto* repeats = dynamic_cast<IQuickTapsHandler*>(p.target.Get());
        p.clickHeldBack = !(repeats && repeats->TakesQuickTaps());
        p.eligibleForClick = !p.clickHeldBack;
    }
    p.enter = HandlerFor<IPointerEnterHandler>(hit);
    p.press = HandlerFor<IPointerDownHandler>(hit);
    p.click = HandlerFor<IPointerClickHandler>(hit);
    p.drag = HandlerFor<IDragHandler>(hit);
    // Stored before any handler runs; the events below work from the local copy.
    pointers_[id] = p;
    const PointerEventData e = EventFor(p, pos, {});
    if (auto* h = As<IPointerEnterHandler>(p.enter)) h->OnPointerEnter(e);
    if (auto* h = As<IPointerDownHandler>(p.press)) h->OnPointerDown(e);
    if (auto* h = As<IInitializePotentialDragHandler>(p.drag)) h->OnInitializePotentialDrag(e);
}

void UISystem::Move(World& world, Pointer& p, Vec2 pos) {
    if (p.heldBack) return;
    const Vec2 delta = pos - p.lastPosition;
    if (delta == Vec2{}) return;
    p.lastPosition = pos;
    Object* hit = Raycast(world, pos);
    Handle<Component> enter = HandlerFor<IPointerEnterHandler>(hit);
    if (!(enter == p.enter)) {
        PointerEventData e = EventFor(p, pos, delta);
        if (auto* h = As<IPointerExitHandler>(p.enter)) h->OnPointerExit(e);
        p.enter = enter;
        if (auto* h = As<IPointerEnterHandler>(p.enter)) h->OnPointerEnter(e);
    }
    // Measured from the press and not from the last event, so small steps add up: with a threshold
    // of 10, steps of 4 in one direction start the drag at the third.
    if (p.drag && !p.dragging && Vec2::Distance(pos, p.pressPosition) >= dragThreshold) {
        p.dragging = true;
        PointerEventData e = EventFor(p, pos, delta);
        if (auto* h = As<IBeginDragHandler>(p.drag)) h->OnBeginDrag(e);
        // Whoever took the drag takes the press away from the widget below.
        if (p.press.Get() && !(p.press == p.drag)) {
            if (auto* h = As<IPointerUpHandler>(p.press)) h->OnPointerUp(e);
            p.press.Reset();
            p.eligibleForClick = false;
        }
    }
    // On the move that starts a drag, OnDrag follows OnBeginDrag at once with the same delta.
    if (p.dragging)
        if (auto* h = As<IDragHandler>(p.drag)) h->OnDrag(EventFor(p, pos, delta));
}

void UISystem::Up(World& world, Pointer& p, Vec2 pos) {
    if (p.heldBack) return;
    // The last stretch of movement counts first, so a drag can still start or go on before the
    // release.
    Move(world, p, pos);
    Object* hit = InOpenWindow(Raycast(world, pos));
    Component* clickNow = HandlerFor<IPointerClickHandler>(hit);
    PointerEventData e = EventFor(p, pos, {});
    if (auto* h = As<IPointerUpHandler>(p.press)) h->OnPointerUp(e);
    bool clicked = false;
    // A click needs the same handler under the finger at the press and at the release.
    if (p.eligibleForClick && p.click.Get() && p.click.Get() == clickNow)
        if (auto* h = As<IPointerClickHandler>(p.click)) {
            auto* taker = dynamic_cast<IQuickTapsHandler*>(p.click.Get());
            // Asked before the click runs, as the click itself may leave the button unable to take
            // taps.
            clicked = !taker || taker->TakesTapsNow();
            h->OnPointerClick(e);
        }
    const double now = world.time().realtimeSinceStartup;
    // A drag or a long press is no quick tap and ends the run, so the next press is judged afresh.
    if (p.dragging || now - p.pressTime >= kQuickTapSeconds) {
        lastTap_.valid = false;
    } else if (!p.clickHeldBack) {
        // A tap held back from a second click leaves the run's first tap as it
        // was. The pause a player makes is counted from press to press: a
        // touch held a while is no quicker for it.
        lastTap_ = {true, pos, p.pressTime, p.target, p.target.Get() != nullptr, clicked};
    }
    if (p.dragging)
        if (auto* h = As<IEndDragHandler>(p.drag)) h->OnEndDrag(e);
    if (auto* h = As<IPointerExitHandler>(p.enter)) h->OnPointerExit(e);
}

void UISystem::OnFrameBegin(World& world) {
    auto* input = world.GetSubsystem<Input>();
    if (!input) return;
    std::vector<int> seen;
    for (const Touch& t : input->touches()) {
        seen.push_back(t.fingerId);
        auto it = pointers_.find(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                // A finger that begins again without having ended is first released where it was
                // last seen.
                if (it != pointers_.end()) {
                    Up(world, it->second, it->second.lastPosition);
                    pointers_.erase(t.fingerId);
                }
                Down(world, t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
                if (it != pointers_.end()) Move(world, it->second, t.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (it != pointers_.end()) {
                    // Copied and taken out of the map first, so the entry is gone before the
                    // release's handlers run.
                    Pointer p = it->second;
                    pointers_.erase(it);
                    Up(world, p, t.position);
                }
                break;
            case TouchPhase::Stationary: break;
        }
    }
    // A finger that vanished without ending still lets go.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            Pointer p = it->second;
            // Erased before the release, which then happens at the finger's last known place.
            it = pointers_.erase(it);
            Up(world, p, p.lastPosition);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
