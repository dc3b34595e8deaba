#pragma once
#include <functional>
#include <string>

class ILevelsController;

/// The gallery's windows over the map: the counters, the briefing and the
/// tournament announcement.
class ILevelsWindowsView {
public:
    virtual ~ILevelsWindowsView() = default;
    virtual void Init(ILevelsController& controller) = 0;
    virtual void SetCupsStar(const std::string& cups, const std::string& stars) = 0;
    /// Opens the briefing of level 1..12 of pack 1..5.
    virtual void ShowToDo(int pack, int level) = 0;
    virtual void ShowTurnireOpened() = 0;
    /// Opens a window the gallery shows by itself once no other window is
    /// open over it (at once when none is).
    virtual void OpenInTurn(std::function<void()> open) { open(); }
};
