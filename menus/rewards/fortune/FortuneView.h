#pragma once

class FortuneView {
public:
    static int minTimeToFreeOrVideoSpin();
};
