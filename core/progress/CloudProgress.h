#pragma once
// The snapshot of the progress records that goes to the games service's
// cloud save and can replace the device's progress.
#include "core/progress/ProgressManager.h"

#include <string>
#include <vector>

struct CloudProgress {
    progress::Game game;
    std::vector<progress::CarUpgrades> cars;
    progress::Levels levels;
    progress::Review review;
    progress::Settings settings;
    progress::Notifications notifications;

    CloudProgress() = default;
    /// A copy of the progress store's current records.
    static CloudProgress FromProgress();
    /// Replaces the store's records by the snapshot's, its cars merged into
    /// the five by index, with the checks of a loaded store (each record
    /// saved, nothing flushed).
    void ApplyToProgress() const;

    static const XML::Record<CloudProgress>& Fields();
};
