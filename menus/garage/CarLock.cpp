#include "menus/garage/CarLock.h"

#include "core/game/Utilities.h"
#include "menus/garage/CarSelectModel.h"

namespace garage {

CarLock LockOf(int car, const SerializableClasses::ShopData& prices) {
    CarLock lock;
    if (car == 1) {
        lock.goal = CarLock::Goal::WonRun;
        lock.needed = Utilities::LevelNumberGlobal(CarSelectModel::kPredatorLevel, CarSelectModel::kPredatorPack);
        // The boss won is the goal met, whatever gaps opened levels left before it.
        lock.done = CarSelectModel::PredatorUnlocked() ? lock.needed : CarSelectModel::WonRun();
        lock.coins = prices.CarPrice;
    } else if (car == 4) {
        lock.goal = CarLock::Goal::Tournament;
        lock.done = CarSelectModel::NemesisProgress();
        lock.needed = CarSelectModel::kNemesisLevels;
    }
    return lock;
}

}  // namespace garage
