#pragma once
// The checks a car's stored upgrade record goes through when the progress is
// loaded: every level and index that later picks an entry of the car's data
// file or of the garage's tables is brought within it, with a log line
// naming the field, so that a damaged or edited save can still race.
#include "core/data/CarData.h"
#include "core/data/ShopData.h"
#include "core/progress/CarUpgrades.h"

#include <string>

namespace progress {

/// The colours and decals the garage and the car's look know.
inline constexpr int kColors = 8;
inline constexpr int kDecals = 4;
/// An `activeColor` of -1: the truck wears the paint it comes in (what the
/// car select screen leaves every car with).
inline constexpr int kOwnPaint = -1;
/// A ram's level is one digit in its sprite name and in a ghost record
/// (stored + 1); -1 is no ram.
inline constexpr int kTopRamLevel = 8;

/// Brings car `car`'s record within `table` ("CarSettings<car>") and, when
/// given, within the garage's `prices` ("ShopPricesCar<car>"): a level is an
/// index into its part's prices, so none is above the last one (a part
/// without prices sets no top). Without a table (the data file is missing)
/// only the lower bounds are checked. Returns true when something changed.
bool CheckStoredUpgrades(CarUpgrades& upgrades, int car, const SerializableClasses::CarData* table,
                         const SerializableClasses::ShopData* prices = nullptr);

/// `value` brought into low..high (to the nearer end), with a log line
/// "progress: WHAT VALUE is outside LOW..HIGH; HIGH is used"; true when it changed.
bool ClampStored(int& value, int low, int high, const std::string& what);

}  // namespace progress
