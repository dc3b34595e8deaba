#pragma once
class ILevelsController;

/// The gallery's level map, as its controller drives it.
class ILevelsView {
public:
    virtual ~ILevelsView() = default;
    /// The controller must be a component: the view keeps a handle to it.
    virtual void Init(ILevelsController& controller) = 0;
    virtual void SetActiveLevel(int pack, int level) = 0;
    /// star: the level's mission was won; mission: it was won in first place (its cup).
    virtual void SetLevelState(int pack, int level, bool isLocked, bool isComplete, bool star, bool mission) = 0;
    virtual void OnLevelClick(int pack, int level) = 0;
    virtual void AutoScroll(int p, int l) = 0;
};
