#pragma once
#include <functional>

namespace Car2DCompomentsNamespace {

/// A bounded volume with an overflow: what is added beyond the maximum is
/// kept apart and used first.
class cBarrel {
public:
    std::function<void(float)> callback;  ///< told the fill fraction when Volume is set
    float minVolume = 0;
    float maxVolume = 0;
    float volume = 0;
    float overVolume = 0;

    float Volume() const { return volume + overVolume; }
    /// Sets the bounded part only, unclamped; the overflow stays.
    void Volume(float value);
    /// Takes value (the overflow first); returns how much the content dropped
    /// measured against the bounded part.
    float Use(float value);
    void Restore(float value) { Use(-value); }
};

}  // namespace Car2DCompomentsNamespace
