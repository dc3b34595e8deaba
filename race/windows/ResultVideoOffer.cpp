/*
 * Decides whether the result window offers the bonus video and computes count-up figures. It
 * stores nothing: a replacement stamp goes back to the caller inside the decision.
 */
#include "race/windows/ResultVideoOffer.h"

#include "core/progress/ProgressDates.h"
#include "engine/log/Log.h"
#include "engine/log/LogQuote.h"

#include <algorithm>

namespace grumbold {

std::string ResultVideoStamp(double unixSeconds) {
    return ProgressDates::Format(engine::DateTime::FromUnixSeconds(unixSeconds), ProgressDates::kResultVideo);
}

std::optional<double> ReadResultVideoStamp(const std::string& text) {
    if (text.empty()) return std::nullopt;
    auto date = ProgressDates::Parse(text, ProgressDates::kResultVideo);
    if (!date) {
        engine::Log::Warning("resultLastVideoAd: " + engine::LogQuote(text) + " is not a date; the bonus video is open");
        return std::nullopt;
    }
    return date->ToUnixSeconds();
}

ResultOfferDecision DecideResultOffer(const ResultOfferInput& in) {
    ResultOfferDecision out;
    // Leaves before the stamp is read, so level 1-1 never asks for a restamp either.
    if (in.pack == 1 && in.level == 1) return out;
    bool shown = in.win && in.pack != 5 && !in.challenge;
    if (auto last = ReadResultVideoStamp(in.lastVideoStamp)) {
        double elapsed = in.nowUnix - *last;
        // A stamp in the future counts as a video watched just now: with a 300 s cool-down the
        // offer is hidden and the full wait begins again.
        if (elapsed < 0) {
            out.restamp = ResultVideoStamp(in.nowUnix);
            elapsed = 0;
        }
        if (elapsed < in.cooldownSeconds) shown = false;
    }
    out.shown = shown;
    return out;
}

int CountUpValue(int start, int fin, double t) {
    // From t = 1 on the figure stays at fin. From 0 to 7 at t = 0.5 gives 3.5, shown as 3.
    const double k = std::min(t, 1.0);
    return static_cast<int>(start + (fin - start) * k);
}

}  // namespace grumbold
