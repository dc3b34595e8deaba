#pragma once
// The play-time gift bar on the gallery's windows: a bar that fills with the
// time played (the play-time clock RealTime) and three gifts along it, each
// claimed once per cycle by a tap once the bar has passed it: 3 rockets past
// a quarter, 500 coins past three fifths, a step up of the bitcoins past
// ninety-nine hundredths. It needs the network; without it the bar shows a
// message and stands still.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <array>
#include <string>
#include <vector>

class GalleryCanvasViewWindows;

class CanvasBit : public engine::Component {
public:
    /// The longest a bar grows, in seconds.
    static constexpr double kLongestBar = 10800;
    /// The share of the bar each gift waits for (strictly above).
    static constexpr std::array<double, 3> kGiftFills{0.25, 0.6, 0.99};
    static constexpr const char* kNoInternet = "NO INTERNET CONNECTION !";
    static constexpr const char* kLostInternet = "NOT INTERNET CONNECTION !";
    /// The child of a gift shown once it is claimed.
    static constexpr const char* kClaimedMark = "claimed";

    /// The bar (a filled image): the share of its length played.
    engine::Handle<engine::Image> imgFill;
    /// The played time, "MAX", or the no-connection message.
    engine::Handle<engine::Text> txtValue;
    /// Gifts 0, 1, 2; each one's animator runs while the gift is there to take.
    std::vector<engine::Handle<engine::Object>> mocs;
    /// The bar's length, in seconds.
    double maxTimeGift = 0;
    /// The bar is running.
    bool _inited = false;
    /// The played seconds last read.
    double _timeValue = 0;
    /// The clock beside the bar, ticking while the network is there.
    engine::Handle<engine::Animator> skeletonGraphic;
    /// Where the rocket and bitcoin counts are shown.
    engine::Handle<GalleryCanvasViewWindows> windows;

    /// The bar's length for a base length and a number of completed cycles:
    /// 1 % of the base longer per cycle, never below the base and never
    /// above kLongestBar; a base of 0 or less gives 0 (a bar that never fills).
    static double BarLength(int baseSeconds, int cycles);
    /// The share of a bar of `length` that `played` seconds fill, 0 to 1; 0
    /// for a bar of no length.
    static double FillOf(double played, double length);
    /// "HHh:MMm:SSs", the hours within the day.
    static std::string TimeText(double seconds);

    /// Claims gift i when it is there and not yet claimed.
    void btn_Click(int i);
    void UpdateTimers();
    void UpdateGift();
    static std::string GetSaveTime();
    static void SetSaveTime(const std::string& value);

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void StartBar();
    void StopAnimators();
    void SetAnimator(int n, bool on);
    void ShowClaimed(int n);
    void SetText(const std::string& text);
    /// A word of the language tables, which follows a change of language.
    void SetWord(const std::string& key);
    void Fill(double amount);
    bool TellOffline(const char* message);
    double fill_ = 0;
    bool loggedNoLength_ = false;
};
