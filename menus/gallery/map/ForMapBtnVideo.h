#pragma once
// The gallery map's two rewarded-video buttons, coins and fuel: what one
// video pays, the watch text or the countdown of the wait that follows a
// number of videos, and the payout once a video is watched. They share the
// counters and time stamps with the shop window's video offers.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

class ForMapBtnVideo : public engine::Component {
public:
    static constexpr const char* kWatchKey = "WATCH VIDEO";

    engine::Handle<engine::Text> _objNextVideoCoin;
    engine::Handle<engine::Text> _textNextVideoCoin;
    /// Shown while the fuel is not unlimited.
    engine::Handle<engine::Object> isInf;
    engine::Handle<engine::Text> _objNextVideoFuel;
    engine::Handle<engine::Text> _textNextVideoFuel;
    engine::Handle<engine::Button> _btnFirstVideoFuel, _btnFirstVideoCoin;

    void Start() override;
    void Update() override;

    /// The buttons' click: a rewarded video of coins (true) or fuel.
    void ShowReclama(bool Coin);
    void ruby();
    void fuel();

private:
    void Display(bool coins);
};
