/*
 * Four flags, all false in a new profile, with the table that names them for storage.
 */
#pragma once
// Markers of the social and review prompts.
#include "core/xml/Record.h"

namespace progress {

struct Review {
    bool isWatchingFacebook = false;
    bool isWatchingTwitter = false;
    bool isShareReplay = false;
    bool isTutorialAllreadyShowed = false;

    // The full name given here is the first part of the store key,
    // "ProgressManager+Review+p_review"; changing it would make saved flags read as absent.
    static const XML::Record<Review>& Fields() {
        static const XML::Record<Review> table{"ProgressManager+Review", {
            {"isWatchingFacebook", &Review::isWatchingFacebook},
            {"isWatchingTwitter", &Review::isWatchingTwitter},
            {"isShareReplay", &Review::isShareReplay},
            {"isTutorialAllreadyShowed", &Review::isTutorialAllreadyShowed},
        }};
        return table;
    }
};

}  // namespace progress
