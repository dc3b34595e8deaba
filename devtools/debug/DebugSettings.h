#pragma once
#include "core/data/LoadReport.h"
#include "core/xml/Record.h"

#include <string>
#include <vector>

namespace Plonkar::DebugModule {

/// The debug module's settings record, the data file "DebugSettings".
struct DebugSettings {
    static constexpr const char* kAssetName = "DebugSettings";
    /// Fewer fingers would take every drag of the map for the gesture; more
    /// than a hand has would never open the bar.
    static constexpr int kMinTouches = 2;
    static constexpr int kMaxTouches = 10;
    static constexpr int kDefaultTouches = 3;

    /// The fingers of the swipe that opens and closes the debug bar.
    int touchesToSwipe = kDefaultTouches;
    /// Keys of an editor's shortcut; nothing reads them.
    std::vector<std::string> editorKeys{"F12"};

    /// Loaded on first use and kept for the process; the defaults (logged)
    /// when the file is missing, is not a DebugSettings, or holds a finger
    /// count outside kMinTouches..kMaxTouches.
    static const DebugSettings& Instance();
    /// Forgets the loaded record (tests, a new data folder).
    static void Reset();

    static void CheckLoaded(DebugSettings& settings, SerializableClasses::LoadReport& report);
    static const XML::Record<DebugSettings>& Fields();
    bool operator==(const DebugSettings&) const = default;
};

}  // namespace Plonkar::DebugModule
