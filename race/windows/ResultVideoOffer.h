#pragma once
#include <optional>
#include <string>

namespace grumbold {

/// What the result window knows when it decides on the bonus-video offer.
struct ResultOfferInput {
    int pack = 1, level = 1;
    bool win = false;
    bool challenge = false;
    std::string lastVideoStamp;  ///< "resultLastVideoAd" as stored; "" when absent
    double nowUnix = 0;
    int cooldownSeconds = 0;     ///< resultBonusSeconds
};

struct ResultOfferDecision {
    bool shown = false;
    /// A stamp to store in place of the old one: set when the clock was
    /// turned back past the last video, so the wait starts again from now.
    std::optional<std::string> restamp;
};

/// The offer is never made on level 1-1, after a defeat, in pack 5 or in a
/// challenge, nor while the cool-down since the last bonus video runs. An
/// unreadable stamp counts as absent (the offer is open).
ResultOfferDecision DecideResultOffer(const ResultOfferInput& in);

/// "resultLastVideoAd"'s text for a moment, and back ("" or unreadable: none).
std::string ResultVideoStamp(double unixSeconds);
std::optional<double> ReadResultVideoStamp(const std::string& text);

/// The figure a count-up shows at progress t (0..1 and beyond): the integer
/// part, toward zero, of the way from start to fin.
int CountUpValue(int start, int fin, double t);

}  // namespace grumbold
