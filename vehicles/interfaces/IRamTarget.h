#pragma once

namespace grumbold {

/// A car that the player's rams can kill (the rivals): its health as the
/// ram sees it, so that a killing ram is counted.
class IRamTarget {
public:
    virtual ~IRamTarget() = default;
    virtual float RamTargetHealth() const = 0;
};

}  // namespace grumbold
