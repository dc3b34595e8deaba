#pragma once
// Markers of the social account and its rewards.
#include "core/xml/Record.h"

#include <string>

namespace progress {

/// The getters first move a plain entry left by an older version ("fb_id",
/// "fb_freeSpin", "fb_newWindow") into the field and delete it; nothing is
/// saved there.
struct Facebook {
    std::string p_fb_id;  ///< the social user id; empty when no account is linked
    int p_fb_freeSpin = 0;
    int p_fb_newWindow = 0;

    const std::string& fb_id();
    int fb_freeSpin();
    int fb_newWindow();

    static const XML::Record<Facebook>& Fields();
};

}  // namespace progress
