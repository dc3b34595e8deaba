#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <functional>
#include <string>

/// The reward pop-up's content: announces an amount of coins, bitcoins or
/// rockets with a sign, an icon, the sound "shop_coins_added" and the
/// animation "UP" (a gain) or "DOWN"; the animation's end closes the pop-up.
class GoldPanelCanvas : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Text> txtValue;
    engine::Handle<engine::Text> txtSymboy;
    engine::Handle<engine::Object> v;  ///< the content, hidden while idle
    std::string SprGold = "coin";
    std::string SprBit = "icon_bitcoin";
    std::string SprRocket = "icon_rocket";
    engine::Handle<engine::Image> imgAvatar;
    /// 0 coins, 1 bitcoins, 2 (or anything else) rockets.
    int IsGoldOrBitOrRocket = 0;
    std::function<void()> callback;

    /// Starts the announcement; a second call restarts it with the new amount.
    void SetOnStart(float amount, int kind, std::function<void()> onEnd);
    /// The end of the "UP" or "DOWN" animation.
    void EndAnim();

    /// A number's full decimal digits, without an exponent ("1.5E-05" gives "0.000015").
    static std::string ToLongString(double number);
    /// abs(n) zero characters.
    static std::string GetZeros(int n);

    void Awake() override;
    bool OnMessage(std::string_view name, const std::any& argument) override;
};
