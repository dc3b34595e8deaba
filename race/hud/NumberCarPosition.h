#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/RaceManagerBase.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace engine

namespace grumbold {

/// A car's place in a ranking list that holds the finish marker among the
/// cars: the cars ahead of it, plus one (the marker is not a car, so two
/// cars past the finish are first and second). -1 when the car is not ranked.
int PlaceInRanking(const std::vector<RaceManagerBase::Transform>& ranking, const engine::Object* finish,
                   const engine::Object* car);
/// "1st", "2nd", "3rd", otherwise the number and "th"; empty below 1.
std::string PlaceText(int place);

/// The place badge that floats beside a car on the HUD. It is blank until
/// the race starts and hides for good once its car leaves the ranking.
class NumberCarPosition : public engine::Component {
public:
    engine::Handle<engine::Object> target;
    engine::Handle<engine::Camera> _camera;
    engine::Handle<engine::RectTransform> _canvas;
    engine::Handle<engine::Text> texts;
    engine::Vec2 buf;
    float offsetX = 0, offsetY = 0;

    /// Eases the badge toward the HUD point beside a screen point (pixels, y down).
    void TargetDirect(engine::Vec2 screen);
    void Anim();

    void Start() override;
    void LateUpdate() override;

private:
    void Show(const std::string& text);
    engine::Handle<engine::Image> plate_;
    bool gone_ = false;
};

}  // namespace grumbold
