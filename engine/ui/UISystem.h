#pragma once
#include "engine/math/Rect.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Subsystem.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Component;
class Graphic;
class Object;

/// The widgets' engine service. At the start of every frame it hands each
/// finger of engine::Input to the topmost widget under it (canvas sorting
/// order, then drawing order, later siblings in front): press, release,
/// click, enter, exit and drags, each to the nearest handler at or above the
/// widget. A tap pressed within kQuickTapSeconds of a tap's press is the
/// second of a double tap: a control that came under the first tap's place since
/// (a confirmation shown in the place of the button tapped) takes nothing of
/// it, and the control the first tap took gets its press but no click again
/// (unless it is an IQuickTapsHandler that takes quick taps). A window on
/// its way out (ClosingWindow) takes no tap. Its draw list holds every canvas and panel in sorting order; the
/// renderer's bridge (UIRenderBridge) draws it over the world.
class UISystem : public Subsystem {
public:
    /// A widget as laid out for drawing and touching.
    struct Element {
        Handle<Graphic> graphic;
        Affine2D toScreen;
        Rect rect;  ///< in the widget's own frame
        float screenScale = 1;
        Color groupTint = Color::White();
        std::optional<Rect> clip;  ///< screen pixels
        bool hittable = false;
    };
    /// A canvas or a panel of the second toolkit, with its widgets in drawing order.
    struct Layer {
        int sortingOrder = 0;
        int kind = 0;   ///< canvases (0) before panels (1) at the same sorting order
        int depth = 0;  ///< panels by depth
        std::size_t sequence = 0;
        std::vector<Element> elements;
    };

    /// Pixels a finger must move before a press becomes a drag.
    float dragThreshold = 10;
    /// Real seconds from a tap's press within which the next press is its
    /// double tap's second.
    static constexpr double kQuickTapSeconds = 0.5;

    /// The layers as they stand now, back to front.
    std::vector<Layer> CollectLayers(World& world) const;
    /// The topmost touchable widget's object under a screen point, or none.
    Object* Raycast(World& world, Vec2 screen) const;
    /// Every canvas and panel, back to front.
    DrawList BuildDrawList(World& world) const;

    /// Where labels with a localisation key get their words.
    void SetTextSource(std::function<std::optional<std::string>(const std::string& key)> source) {
        textSource_ = std::move(source);
    }
    std::optional<std::string> Localize(const std::string& key) const {
        return textSource_ ? textSource_(key) : std::nullopt;
    }
    /// The renderer's font measure; a rough one until it is set.
    void SetTextMeasure(TextMeasure measure) { measure_ = measure ? std::move(measure) : TextMeasure(EstimateText); }
    const TextMeasure& textMeasure() const { return measure_; }

    void OnFrameBegin(World& world) override;

private:
    struct Pointer {
        int id = 0;
        Vec2 pressPosition, lastPosition;
        Handle<Component> press, click, drag, enter;
        bool dragging = false;
        bool eligibleForClick = false;
        float scale = 1;
        /// What the press went to (its click, press or drag handler), and
        /// whether it was held back from it as a double tap's second.
        Handle<Component> target;
        bool heldBack = false;
        bool clickHeldBack = false;
        double pressTime = 0;
    };
    /// The last tap (a short press that was not a drag).
    struct LastTap {
        bool valid = false;
        Vec2 at;
        double time = 0;  ///< when it was pressed
        Handle<Component> target;
        bool hadTarget = false;  ///< it went to a control (a tap on nothing has none)
        bool clicked = false;    ///< its click acted on the target
    };
    void Down(World& world, int id, Vec2 pos);
    void Move(World& world, Pointer& p, Vec2 pos);
    void Up(World& world, Pointer& p, Vec2 pos);
    PointerEventData EventFor(const Pointer& p, Vec2 pos, Vec2 delta) const;

    std::map<int, Pointer> pointers_;
    LastTap lastTap_;
    std::function<std::optional<std::string>(const std::string&)> textSource_;
    TextMeasure measure_ = EstimateText;
};

}  // namespace engine
