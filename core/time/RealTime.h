#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/time/WallClock.h"

#include <string>

/// The play-time clock of the gift bar: seconds played across runs, kept in
/// the store and reset once they pass the tuning's maximum, plus the
/// countdown to one month after the first play.
///
/// Played time counts on the steady real-time clock of the run (a change of
/// the wall clock does not add or take play time), and a run that starts
/// without network counts none.
class RealTime : public engine::Component {
public:
    static RealTime* instance();
    static void Spawn() {}

    float time() const { return mRealTime; }
    float deltaTime() const { return mRealDelta; }
    const engine::DateTime& CurrentTime() const { return currentTime_; }
    float TimeValue() const { return timeValue_; }

    /// Seconds played (kept in TimeValue, "now" in CurrentTime).
    float GetTimePlayGame();
    /// Seconds from now to one month after the first play (negative after).
    double GetTimeUpdatePackageGame();

    static std::string GetSaveTime();
    static void SetSaveTime(const std::string& value);
    static std::string GetSaveTimeOnSecond();
    static void SetSaveTimeOnSecond(const std::string& value);
    static int GetIsActiveGift(int n);
    static void SetIsActiveGift(int n, int value);
    static int GetIsActivedGift(int n);
    static void SetIsActivedGift(int n, int value);
    static int GetnumGetRewaredCanvasBit();
    static void SetnumGetRewaredCanvasBit(int value);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Handle<RealTime> s_instance;
    static void ClearGifts();

    float mRealTime = 0;
    float mRealDelta = 0;
    engine::DateTime currentTime_;
    float timeValue_ = 0;
    bool inited = false;
    bool counting_ = false;       ///< false in a run that started without network
    double storedSeconds_ = 0;    ///< played before this run
    double startRealtime_ = 0;    ///< the steady clock when this run's counting began
};
