/*
 * Hands out one shared facade from a function-local static, whose construction C++ makes
 * thread-safe.
 */
#include "services/ads/AdMob_Android.h"

AdMob_Android& AdMob_Android::Instance() {
    static AdMob_Android instance;
    return instance;
}
