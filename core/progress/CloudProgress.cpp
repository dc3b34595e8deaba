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
    pm.game(game);
    pm.cars(cars);
    pm.levels(levels);
    pm.notifications(notifications);
    pm.review(review);
    pm.settings(settings);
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
