#pragma once
// The location select screen's figures: per pack its open state, stars, cups
// and completion, computed from the progress store on the screen's first frame.
#include "engine/scene/Component.h"

#include <vector>

class LocationsSelectLogic : public engine::Component {
public:
    struct LocationInfo {
        bool isOpen = false;
        int maxStars = 0;
        int currentStars = 0;
        int maxCups = 0;
        int currentCup = 0;
        int progress = 0;  ///< percent, 0..100
    };

    /// Entry k describes pack k + 1.
    std::vector<LocationInfo> LocationsInfo;

    void Start() override;

    virtual void ResetInfo();
    /// Enters the gallery of pack p + 1 (p is the 0-based card index).
    virtual void SelectLocation(int p);
};
