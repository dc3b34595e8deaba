#pragma once

/// What the gallery's map and windows report to the gallery's controller.
class ILevelsController {
public:
    virtual ~ILevelsController() = default;
    virtual void OnBackClick() = 0;
    /// Pack 1..5, level 1..12.
    virtual void OnLevelClick(int pack, int level) = 0;
};
