#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <utility>
#include <vector>

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace grumbold {

/// What a gauge display holds: a value per image and its fill and handle.
/// It has no behaviour of its own.
class IGUIProgressBar : public engine::Component {
public:
    std::vector<std::pair<engine::Handle<engine::Image>, float>>& Values() { return _values; }
    engine::Handle<engine::RectTransform> FillRect;
    engine::Handle<engine::RectTransform> HandleRect;

private:
    std::vector<std::pair<engine::Handle<engine::Image>, float>> _values;
};

}  // namespace grumbold
