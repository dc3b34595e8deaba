#pragma once

/// The wheel of fortune's screen.
class FortuneView {
public:
    /// Seconds until the next free or video spin; -1 when one is due.
    static int minTimeToFreeOrVideoSpin();
};
