#pragma once
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {
class Object;
class UILabel;
class Animation;
}  // namespace engine

namespace grumbold {

/// The numbers a count-up from `prev` to `total` shows, in order: steps of
/// total / countSteps (at least 1), then `total` itself; nothing when `prev`
/// starts at or above total + step.
std::vector<int> CountUpValues(int prev, int total, int countSteps);

/// The star-and-coins result screen of the second widget toolkit: up to two
/// stars with their coins, then the collected coins, the coins for kills
/// and the total counted up in small steps, all in real time.
class ResultView : public engine::Component {
public:
    using LabelH = engine::Handle<engine::UILabel>;
    using AnimH = engine::Handle<engine::Animation>;

    std::array<engine::Handle<engine::Object>, 3> stars;
    std::array<engine::Handle<engine::Object>, 3> particles;
    std::array<LabelH, 3> starsCoins;
    LabelH collectedCoins, headBounty, total;
    int countSteps = 50;

    engine::Routine ShowResultView(bool first, bool missionWin, int firstPlaceCoins, int missionCoins, int collCoins,
                                   int enemiesCoins);
    engine::Routine SetStars(int star, int coins);
    /// Counts `coinLabel` up; stops only the sound it started itself.
    engine::Routine SetCoins(int prev, int total, LabelH coinLabel, engine::Color labelColor);
    void RunActor(const AnimH& animation, bool isForward, const std::function<void()>& callBack);
    void RunActor(const std::vector<AnimH>& animations, bool isForward, const std::function<void()>& callBack);
    engine::RoutineId WaitForRealSeconds(float time);

private:
    engine::Routine WaitForRealSecondsImpl(float time);
    engine::Object* Star(int star) const;
};

}  // namespace grumbold
