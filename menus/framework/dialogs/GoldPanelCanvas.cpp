/*
 * Shows an amount with its icon and sign, plays an animation for it and then closes the GoldPanel
 * dialog. Awake hides the content `v`; SetOnStart shows it, fills it and fires a trigger; the
 * message "EndAnim" later leads to EndAnim, which runs the stored callback and hides the content.
 * The widgets are reached through handles, and an empty one is skipped. GetZeros and ToLongString
 * only turn numbers into text.
 */
#include "menus/framework/dialogs/GoldPanelCanvas.h"

#include "core/audio/Audio.h"
#include "engine/scene/Object.h"
#include "menus/framework/dialogs/GoldPanel.h"
#include "menus/framework/widgets/NumberText.h"

#include <cctype>
#include <cstdlib>

void GoldPanelCanvas::Awake() {
    if (auto* content = v.Get()) content->SetActive(false);
}

void GoldPanelCanvas::SetOnStart(float amount, int kind, std::function<void()> onEnd) {
    IsGoldOrBitOrRocket = kind;
    callback = std::move(onEnd);
    if (auto* content = v.Get()) content->SetActive(true);
    if (auto* a = animator.Get()) {
        a->Rebind();
        // EndAnim switches the animator off, so each announcement has to enable it again.
        a->SetEnabled(true);
    }
    if (auto* t = txtValue.Get()) t->text = GeneralNumberText(amount, true);
    Audio::Play("shop_coins_added");
    // A kind other than 0 and 1 gets the rocket.
    if (auto* icon = imgAvatar.Get()) icon->sprite = kind == 1 ? SprBit : kind == 0 ? SprGold : SprRocket;
    // Zero is not a gain: it shows "-" and triggers "DOWN".
    const bool gain = amount > 0;
    if (auto* t = txtSymboy.Get()) t->text = gain ? "+" : "-";
    if (auto* a = animator.Get()) a->SetTrigger(gain ? "UP" : "DOWN");
}

void GoldPanelCanvas::EndAnim() {
    // Taken first: the callback may start the next announcement.
    auto done = std::move(callback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    callback = nullptr;
    if (done) done();
    if (auto* a = animator.Get()) a->SetEnabled(false);
    if (auto* content = v.Get()) content->SetActive(false);
    GoldPanel::Hide();
}

bool GoldPanelCanvas::OnMessage(std::string_view name, const std::any&) {
    if (name != "EndAnim") return false;
    EndAnim();
    return true;
}

// The sign of `n` is dropped, which lets ToLongString pass the negative count it gets for a small
// number.
std::string GoldPanelCanvas::GetZeros(int n) { return std::string(static_cast<std::size_t>(std::abs(n)), '0'); }

std::string GoldPanelCanvas::ToLongString(double number) {
    std::string s = GeneralNumberText(number);
    std::string upper = s;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto ePos = upper.find('E');
    if (ePos == std::string::npos) return s;
    bool negative = false;
    std::string rest = s;
    if (!rest.empty() && rest[0] == '-') {
        negative = true;
        rest.erase(0, 1);
    }
    // This is found whenever the search above was, as only a leading '-' has been removed since.
    const auto e = rest.find_first_of("eE");
    const std::string mantissa = rest.substr(0, e);
    const int exponent = std::atoi(rest.c_str() + e + 1);
    const auto dot = mantissa.find('.');
    const std::string integerPart = dot == std::string::npos ? mantissa : mantissa.substr(0, dot);
    // A missing fraction counts as one zero, so 1E+20 gives the digits "10" and then 19 more
    // zeros.
    const std::string fractionPart = dot == std::string::npos ? "0" : mantissa.substr(dot + 1);
    const std::string digits = integerPart + fractionPart;
    std::string result;
    if (exponent > 0) {
        // The fraction's digits already cover part of the exponent: 1.5E+20 becomes "15" and 20 -
        // 1 = 19 zeros.
        result = digits + GetZeros(exponent - static_cast<int>(fractionPart.size()));
    } else {
        // For 1.5E-7 the count is -7 + 1 = -6, so six zeros stand before "15": 0.00000015. The
        // loop then drops trailing zeros, such as the one added for a missing fraction.
        result = "0." + GetZeros(exponent + static_cast<int>(integerPart.size())) + digits;
        while (!result.empty() && result.back() == '0') result.pop_back();
    }
    return negative ? "-" + result : result;
}
