#pragma once
// Which tutorials the player has been through.
#include "core/xml/Record.h"

namespace progress {

/// The getters first move a plain entry left by an older version
/// ("tutorRace", "tutorShop") into the field, delete it and save everything.
struct Tutorial {
    int p_tutorRace = 0;  ///< 1 = the race tutorial has been shown
    int p_tutorShop = 0;  ///< 1 = the garage tutorial is done

    int tutorRace();
    int tutorShop();

    static const XML::Record<Tutorial>& Fields();
};

}  // namespace progress
