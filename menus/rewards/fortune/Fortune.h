#pragma once
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Button.h"
#include "menus/rewards/fortune/FortuneBase.h"
#include "menus/rewards/fortune/FortuneSector.h"

#include <cstdint>
#include <functional>
#include <vector>

class FortuneView;
class LocalizationObjectReferences;

/// The game's wheel of fortune, on the root of the window template
/// "CanvasFortune" beside its FortuneView: the sectors, the close button, the
/// first spin of a profile that never lands on the best sectors, and the
/// entry points the other screens call.
class Fortune : public FortuneBase {
public:
    static constexpr const char* kTemplateName = "CanvasFortune";
    /// int 1, present once a profile's first sector has been drawn.
    static constexpr const char* kFirstSpinKey = "FortuneFirstSpin";
    /// The sectors the first spin of a profile leaves out.
    static constexpr int kFirstSpinLeftOut[] = {0, 7, 8};
    /// A Discount sector of this amount pays this many coins instead.
    static constexpr int kConvertedDiscount = 20, kDiscountCoins = 1500;

    engine::Handle<engine::Button> btnClose;
    /// Given by the screen that opened the window; run at the end of each
    /// spin and when the window closes.
    std::function<void()> callbackSpinEnded;
    engine::Handle<FortuneView> fortuneView;
    /// In the order of `weight`.
    std::vector<engine::Handle<FortuneSector>> sectors;

    /// Opens the window, building it from its template when this scene has
    /// none yet.
    static void Show(std::function<void()> callbackSpinEnded = nullptr);
    /// Destroys the window, so that the next Show builds a new one; a spin
    /// under way pays its prize first.
    static void CloseAndDestroy();
    /// The window's label references, inactive ones included; none without a window.
    static LocalizationObjectReferences* GetFortuneLolization();
    /// The window of this scene, or none.
    static Fortune* instance();

    /// The close button's action; refused during a spin and until its prize is paid.
    void Hide();
    /// Turns the Discount sector of 20 into one of 1500 coins for a profile
    /// that owns car 3.
    void CheckDiscounts();
    /// The end of a spin: the won sector lights up and the opener hears of it.
    void SpinEnd(int sector);
    void SpinStart() {}

    /// The first draw of a profile leaves out sectors 0, 7 and 8 and shares
    /// the draw among the others by their weights; with no weight left among
    /// those, it draws from all.
    int getRandomSector() override;
    /// That first draw for a draw `u` in [0, 1].
    static int FirstSpinPick(const std::vector<std::uint8_t>& weights, float u);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<Fortune> p_instance;
    int spinEndedId_ = -1, spinStartedId_ = -1, closeId_ = -1;
};
