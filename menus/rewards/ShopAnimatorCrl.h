#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class ShopWindowView;

/// On the shop panel's animated object: relays the panel animation's end
/// event ("onEndAnim") to the view.
class ShopAnimatorCrl : public engine::Component {
public:
    engine::Handle<ShopWindowView> view;
    void onEndAnim();
    bool OnMessage(std::string_view name, const std::any& argument) override;
};
