#pragma once
// The one rule for which canvas is in front. Every canvas the game builds
// belongs to a layer, and a canvas of a higher layer is drawn over, and gets
// the taps before, every canvas of a lower one, whatever their orders within
// their layers:
//   Screen  - a screen's own canvases: the map, its bars and the windows built
//             into it, the garage, car select, the race's HUD and result;
//   Window  - a window opened over whatever screen is showing: the wheel of
//             fortune, the shop window;
//   Popup   - what can open over a window: the reward pop-up, no video,
//             rate us, the cloud save prompt.
// A layer is a range of sorting orders, so the engine needs to know nothing
// of it and an order still says everything about who is in front. Orders
// above the pop-ups' range (the debug tools' layers, the cover of a scene
// change) stay in front of everything.

namespace build {

enum class CanvasLayer { Screen = 0, Window = 1, Popup = 2 };

/// Sorting orders per layer; orders within a layer run from 0 to one less.
inline constexpr int kCanvasLayerSpan = 100;

/// The sorting order of a canvas at `order` within `layer` (kept inside the layer).
constexpr int SortingOrder(CanvasLayer layer, int order = 0) {
    if (order < 0) order = 0;
    if (order >= kCanvasLayerSpan) order = kCanvasLayerSpan - 1;
    return static_cast<int>(layer) * kCanvasLayerSpan + order;
}

/// The layer a sorting order lies in; orders below the screens' count as
/// screens, orders above the pop-ups' (a cover over everything) as pop-ups.
constexpr CanvasLayer CanvasLayerOf(int sortingOrder) {
    if (sortingOrder < kCanvasLayerSpan) return CanvasLayer::Screen;
    if (sortingOrder < 2 * kCanvasLayerSpan) return CanvasLayer::Window;
    return CanvasLayer::Popup;
}

/// The lowest sorting order of the layer `sortingOrder` lies in.
constexpr int CanvasLayerBase(int sortingOrder) { return SortingOrder(CanvasLayerOf(sortingOrder)); }

}  // namespace build
