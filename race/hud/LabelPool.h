#pragma once
#include "race/pools/PoolBase.h"

#include <vector>

namespace engine {
class Animation;
class Text;
}  // namespace engine

namespace grumbold {

/// The bonus-message labels ("Flip", "Kill" ...) that pop up over the HUD.
/// A label is in use while its root object is on.
class LabelPool : public PoolBase {
public:
    struct LabelObject {
        engine::Handle<engine::Object> transform;
        engine::Handle<engine::Animation> animation;
        engine::Handle<engine::Text> label;
    };

    static LabelPool* instance();
    /// Fills the pool with `count` labels, all hidden; returns the pool's root.
    static engine::Object* Init(int count);
    /// A free label, or none (logged) when every one is on screen.
    static LabelObject* GetLabelObject();

    std::vector<LabelObject> labelList;

    void OnDestroy() override;

private:
    static inline engine::Handle<LabelPool> p_instance;
};

/// The HUD's gauge panel: health bar, turbo bars, rocket counters.
class LablesControll : public engine::Component {
public:
    static LablesControll* instance() { return _instance.Get(); }

    engine::Handle<engine::Object> HealthSlider;  ///< an image filled 0..1
    std::vector<engine::Handle<engine::Object>> TurboSlider;
    std::vector<engine::Handle<engine::Object>> RocketsLable;
    std::vector<engine::Handle<engine::Object>> ImgAds;

    void ChangeHealthLable(float m);
    void ChangeHTurboLable(float m);
    void ChangeRocketsLable(float m);
    void RocketLableIsActive(bool isActive);
    void ImgAdsIsActive(bool isActive);

    void OnEnable() override { _instance = this; }
    void Start() override { ImgAdsIsActive(false); }
    void OnDestroy() override;

private:
    static inline engine::Handle<LablesControll> _instance;
};

}  // namespace grumbold
