#pragma once
// Short hands for the menus' templates and scenes, which are built in code:
// a canvas, an anchored rectangle, a picture, a label and a button each in
// one line.
#include "engine/math/Vec2.h"
#include "engine/render/Color.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/widgets/Text.h"
#include "menus/framework/CanvasLayer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
class Object;
class Image;
class Button;
struct AnimatorController;
}  // namespace engine

namespace build {

inline const engine::Color kGold = engine::Color::Bytes(255, 214, 90);
inline const engine::Color kPale = engine::Color::Bytes(232, 238, 248);

/// A root canvas of a screen covering the screen (1280x720 reference), at
/// `sortingOrder` among the screens' canvases (below kCanvasLayerSpan, CanvasLayer.h).
engine::Object* Canvas(engine::World& w, const std::string& name, int sortingOrder, engine::Object* parent = nullptr);
/// The root canvas of a window or pop-up, in front of every canvas of a lower layer.
engine::Object* Canvas(engine::World& w, const std::string& name, CanvasLayer layer, engine::Object* parent = nullptr);
/// A rectangle anchored at one point of its parent, its pivot at its centre.
engine::Object* Rect(engine::World& w, const std::string& name, engine::Object* parent, engine::Vec2 pos,
                     engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f});
/// A rectangle covering its parent.
engine::Object* Stretch(engine::World& w, const std::string& name, engine::Object* parent);
/// A sprite (sliced when the catalogue gives it borders) that catches no touches.
engine::Image* Picture(engine::World& w, const std::string& name, engine::Object* parent, const std::string& sprite,
                       engine::Vec2 pos, engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f});
/// A label; with a key it shows the loaded language's word for it.
engine::Text* Label(engine::World& w, const std::string& name, engine::Object* parent, const std::string& text,
                    engine::Vec2 pos, engine::Vec2 size, float fontSize, const std::string& key = "",
                    engine::Color color = kPale, bool bold = true,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
/// What a caption keeps clear on each side of its button, in its font size:
/// a word that must shrink to fit stops short of the button's rounded edges.
inline constexpr float kCaptionMargin = 0.4f;
/// The width a caption of `fontSize` may take in a button `width` wide.
inline float CaptionWidth(float width, float fontSize) { return width - 2 * kCaptionMargin * fontSize; }
/// A button on a sliced sprite, with an optional caption child "Text" (its
/// side margins kept).
engine::Button* Button(engine::World& w, const std::string& name, engine::Object* parent, const std::string& sprite,
                       engine::Vec2 pos, engine::Vec2 size, const std::string& caption = "",
                       const std::string& key = "", float fontSize = 30);
/// A clip that scales `target` (a path below the animated object, "" for
/// itself) through the `scale` keys and fades the animated object through
/// the `alpha` keys, sending `event` at its end when one is given.
std::shared_ptr<engine::AnimationClip> ScaleFadeClip(const std::string& name, float length, const std::string& target,
                                                     std::vector<engine::Keyframe> scale,
                                                     std::vector<engine::Keyframe> alpha,
                                                     const std::string& event = "");
/// An animator that waits in a state "Idle" until a trigger named after one
/// of the clips starts that clip, from whatever state it is in (a window's
/// entrance and exit).
std::shared_ptr<engine::AnimatorController> TriggeredClips(std::vector<std::shared_ptr<engine::AnimationClip>> clips);
/// The stretch of a title bar its title may take, from the bar's middle:
/// the part the screen leaves clear of its own buttons on the bar.
struct TitleRoom {
    float left = -200, right = 200;
};
/// A menu screen's bar along the top of its canvas, with the screen's title on it.
engine::Image* TitleBar(engine::World& w, engine::Object* canvas, const std::string& title, const std::string& key,
                        TitleRoom room = {});
/// A full-screen dimmer that also stops touches reaching what is behind.
engine::Image* Dimmer(engine::World& w, engine::Object* parent, float alpha = 0.55f);

}  // namespace build
