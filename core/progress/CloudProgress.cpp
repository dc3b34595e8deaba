#include "core/progress/CloudProgress.h"

CloudProgress CloudProgress::FromProgress() {
    auto& pm = ProgressManager::instance();
    CloudProgress c;
    c.game = pm.game();
    c.cars = pm.cars();
    c.levels = pm.levels();
    c.review = pm.review();
    c.settings = pm.settings();
    c.notifications = pm.notifications();
    return c;
}

void CloudProgress::ApplyToProgress() const {
    auto& pm = ProgressManager::instance();
    // The snapshot's cars merge into the five by index, as a stored car
    // array does: a snapshot of two cars leaves the other three as they are.
    auto merged = pm.cars();
    for (std::size_t i = 0; i < merged.size() && i < cars.size(); ++i) merged[i] = cars[i];
    pm.game(game);
    pm.cars(merged);
    pm.levels(levels);
    pm.notifications(notifications);
    pm.review(review);
    pm.settings(settings);
    // A snapshot is outside text like a stored record: checked the same way.
    pm.OnLoaded();
    for (const auto& field : ProgressManager::PersistedFields()) field.Save(pm);
}

const XML::Record<CloudProgress>& CloudProgress::Fields() {
    static const XML::Record<CloudProgress> table{"GameCenterWrapper+CloudProgress", {
        {"game", &CloudProgress::game},
        {"cars", &CloudProgress::cars},
        {"levels", &CloudProgress::levels},
        {"review", &CloudProgress::review},
        {"settings", &CloudProgress::settings},
        {"notifications", &CloudProgress::notifications},
    }};
    return table;
}
