// The play-time gift bar of the gallery's windows: under the top bar on a
// landscape screen, clear of the map's road and its video buttons; above the
// video buttons, larger, on a portrait screen, which has room below the map.
#include "engine/scene/World.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "menus/framework/building/ScreenLayout.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/gallery/windows/CanvasBit.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/gallery/windows/GalleryWindowsScenes.h"

#include <memory>

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;

constexpr Vec2 kBarSize{680, 84};
// The track, from the clock's side to the right end of the bar.
constexpr float kTrackLeft = -130, kTrackRight = 306, kTrackHeight = 30;

// Moves and scales the whole bar for the screen's orientation. It sits on the canvas and reaches
// the bar through a handle, so it does nothing while that handle is empty.
class GiftBarLayout : public ScreenLayout {
public:
    engine::Handle<Object> bar;

protected:
    void Fit(bool portrait) override {
        auto* o = bar.Get();
        auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) return;
        const float s = portrait ? 1.5f : 0.85f;
        // Portrait hangs the bar from the bottom centre of the canvas, landscape from the top
        // centre. The size stays kBarSize in both; only the scale below changes how large it
        // looks: 680 wide becomes 1020 in portrait and 578 in landscape.
        rect->SetAnchor(portrait ? Vec2{0.5f, 0} : Vec2{0.5f, 1}, kBarSize);
        rect->SetAnchoredPosition(portrait ? Vec2{0, 236} : Vec2{-60, kGiftBarRowY});
        o->SetLocalScale({s, s});
    }
};

// Wraps one clip in a controller with a single state of the clip's name. The clip itself is
// switched to looping, so its name has to be set before the call.
std::shared_ptr<engine::AnimatorController> Looping(std::shared_ptr<engine::AnimationClip> clip) {
    clip->wrapMode = engine::WrapMode::Loop;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState(clip->name, clip);
    return controller;
}

// A gift on the track: its box and what it pays; while it is there to take,
// its animator wobbles the box and lights the glow behind it; once taken, a mark.
Object* Gift(World& w, Object* bar, CanvasBit& canvasBit, int n, const char* icon) {
    // Maps a fill share to a place on the track: a share of 0.5 gives -130 + 436 * 0.5 = 88. The
    // gift then stands where the fill's end arrives when fillAmount reaches that share.
    const float x = kTrackLeft + (kTrackRight - kTrackLeft) * static_cast<float>(CanvasBit::kGiftFills[n]);
    auto* button = build::Button(w, "gift" + std::to_string(n), bar, "white", {x, 4}, {62, 62});
    // The button's own white picture is made transparent, so only the art is seen.
    button->GetComponent<engine::Image>()->color = Color::Clear();
    auto* o = &button->gameObject();
    // Glow, box and icon share this parent so that one rotation and scale moves them together. The
    // curves below find it by the paths "Art" and "Art/glow", so these names must stay in step.
    auto* art = build::Stretch(w, "Art", o);
    auto* glow = build::Picture(w, "glow", art, "gift_glow", {0, 0}, {86, 86});
    glow->color = Color(1, 1, 1, 0);
    build::Picture(w, "box", art, "gift_box", {0, 0}, {58, 58});
    build::Picture(w, "icon", art, icon, {20, -18}, {28, 28});
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Wobble";
    clip->length = 0.9f;
    // Each curve of this clip ends on the value it began with, so the loop closes without a jump.
    clip->Curve("Art", engine::AnimProperty::Rotation, {{0, 0}, {0.225f, 9}, {0.45f, 0}, {0.675f, -9}, {0.9f, 0}});
    clip->Curve("Art", engine::AnimProperty::ScaleX, {{0, 1}, {0.45f, 1.15f}, {0.9f, 1}});
    clip->Curve("Art", engine::AnimProperty::ScaleY, {{0, 1}, {0.45f, 1.15f}, {0.9f, 1}});
    clip->Curve("Art/glow", engine::AnimProperty::Alpha, {{0, 0.35f}, {0.45f, 1}, {0.9f, 0.35f}});
    auto* animator = o->AddComponent<engine::Animator>();
    animator->controller = Looping(clip);
    // Starts disabled: the box is still and the glow, built with zero alpha, is unseen until the
    // animator is enabled.
    animator->SetEnabled(false);
    // A child of the button and not of the art, so the wobble does not move it. It is built
    // hidden, under the name CanvasBit declares for it.
    auto* mark = build::Picture(w, CanvasBit::kClaimedMark, o, "mark_fitted", {22, 22}, {28, 28});
    mark->gameObject().SetActive(false);
    // The lambda holds canvasBit by reference, so that component must live as long as a click can
    // arrive. The gift's number is copied.
    button->onClick.Add(&canvasBit, [&canvasBit, n] { canvasBit.btn_Click(n); });
    return o;
}

}  // namespace

void BuildGalleryGiftBar(World& w, Object* canvas, GalleryCanvasViewWindows& windows) {
    // This position and anchor are only a start; the layout replaces both when it fits the bar to
    // the screen.
    auto* bar = build::Rect(w, "CanvasBit", canvas, {0, 54}, kBarSize, {0.5f, 0});
    auto* layout = canvas->AddComponent<GiftBarLayout>();
    layout->bar = bar;
    auto* canvasBit = bar->AddComponent<CanvasBit>();
    canvasBit->windows = &windows;
    build::Picture(w, "back", bar, "panel", {0, 0}, kBarSize);

    auto* clock = build::Picture(w, "clock", bar, "gift_clock", {-306, 2}, {58, 58});
    auto* ticking = clock->gameObject().AddComponent<engine::Animator>();
    auto tick = std::make_shared<engine::AnimationClip>();
    tick->name = "Tick";
    tick->length = 1.0f;
    // The empty path animates the object that carries the animator, here the clock's picture.
    tick->Curve("", engine::AnimProperty::Rotation, {{0, -7}, {0.5f, 7}, {1.0f, -7}});
    ticking->controller = Looping(tick);
    ticking->SetEnabled(false);
    canvasBit->skeletonGraphic = ticking;
    canvasBit->txtValue = build::Label(w, "txtValue", bar, "00h:00m:00s", {-206, 0}, {132, 60}, 22, "", build::kGold);

    const float trackWidth = kTrackRight - kTrackLeft;
    // Middle 88 and width 436 make the fill span exactly kTrackLeft to kTrackRight, the same ends
    // Gift measures from. Moving the track through these constants keeps the gifts lined up with
    // it.
    const float trackMiddle = (kTrackLeft + kTrackRight) / 2;
    build::Picture(w, "track", bar, "gift_bar_back", {trackMiddle, 0}, {trackWidth + 8, kTrackHeight + 8});
    auto* fill = build::Picture(w, "imgFill", bar, "gift_bar_fill", {trackMiddle, 0}, {trackWidth, kTrackHeight});
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    canvasBit->imgFill = fill;

    const char* icons[] = {"icon_rocket", "coin", "icon_bitcoin"};
    // One index picks the icon, the fill share and the number passed on a click, and the gifts are
    // pushed in that order, so mocs[n] is gift n.
    for (int n = 0; n < 3; ++n) canvasBit->mocs.push_back(Gift(w, bar, *canvasBit, n, icons[n]));
}
