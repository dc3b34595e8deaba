/*
 * Spends and refills a bounded volume by splitting the combined total anew on each change, so
 * taking and restoring share one formula.
 */
#include "menus/rewards/cBarrel.h"

#include <algorithm>

namespace Car2DCompomentsNamespace {

void cBarrel::Volume(float value) {
    volume = value;
    if (callback && maxVolume != 0) callback(value / maxVolume);
}

float cBarrel::Use(float value) {
    float total = volume + overVolume;
    float rest = total - value;
    // With maxVolume 10 and volume 8, Restore(5) makes rest 13: 3 go to overVolume and volume
    // becomes 10.
    overVolume = rest > maxVolume ? rest - maxVolume : 0;
    Volume(std::clamp(rest, minVolume, std::max(minVolume, maxVolume)));
    return total - volume;
}

}  // namespace Car2DCompomentsNamespace
