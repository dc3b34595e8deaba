#include "menus/launch/RaceLaunch.h"

namespace RaceLaunch {

// Nothing is asked before a race yet: the race loads at once.
void PreLaunchStep(const Request&, std::function<void()> load) { load(); }

}  // namespace RaceLaunch
