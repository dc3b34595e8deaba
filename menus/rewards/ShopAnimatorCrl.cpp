/*
 * Hands the panel clips' end event to ShopWindowView::EndAnim and answers false to any other
 * message.
 */
#include "menus/rewards/ShopAnimatorCrl.h"

#include "menus/rewards/ShopWindowView.h"

void ShopAnimatorCrl::onEndAnim() {
    if (auto* v = view.Get()) v->EndAnim();
}

bool ShopAnimatorCrl::OnMessage(std::string_view name, const std::any&) {
    if (name != "onEndAnim") return false;
    onEndAnim();
    return true;
}
