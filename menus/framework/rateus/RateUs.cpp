/*
 * Decides whether the rate window opens and supplies its words and store link. RateApp needs both
 * the in-memory flag and a stored answer that is not positive, while Init skips both tests. The
 * texts are looked up afresh on each call, from a key in the settings to a word of the current
 * language.
 */
#include "menus/framework/rateus/RateUs.h"

#include "core/language/LanguageRuntime.h"
#include "engine/app/Device.h"
#include "engine/prefs/PrefsStore.h"
#include "menus/framework/rateus/RateUsDoubleWindow.h"
#include "menus/framework/rateus/RateUsSettings.h"

void RateUs::RateApp(int) {
    if (!previousSuccessLevelAndFirstWin) return;
    if (engine::Prefs::Current().GetInt(kRatedKey, -1) > 0) return;
    // The flag survives a failed opening, so a later call tries again.
    if (RateUsDoubleWindow::Show()) previousSuccessLevelAndFirstWin = false;
}

void RateUs::Init() { RateUsDoubleWindow::Show(); }

std::string RateUs::getLocalizedText(const std::string& key) {
    return LanguageRuntime::Current().Text(key).value_or(key);
}

std::string RateUs::r_title() { return getLocalizedText(RateUsSettings::instance().title); }
std::string RateUs::r_message() { return getLocalizedText(RateUsSettings::instance().message); }
std::string RateUs::r_rate() { return getLocalizedText(RateUsSettings::instance().rate); }
std::string RateUs::r_later() { return getLocalizedText(RateUsSettings::instance().later); }
std::string RateUs::r_no() { return getLocalizedText(RateUsSettings::instance().no); }

std::string RateUs::r_url() {
    const auto& s = RateUsSettings::instance();
    return engine::Device::model().find("iPhone") != std::string::npos ? s.url_ios : s.url_android;
}
