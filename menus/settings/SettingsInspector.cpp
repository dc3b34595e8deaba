/*
 * Runs the settings window: taps change the stored settings, and the main page gives way to the
 * credits, controls or language page and comes back. The three "opened" flags tell the back button
 * whether to return to the main page or to close the window and save. Start connects the widgets
 * and brings the audio in line with the settings, while isFirst holds the sound toggles off until
 * the window has filled them in. Apart from this, a routine asks for the player's region and
 * decides whether the consent button appears.
 */
#include "menus/settings/SettingsInspector.h"

#include "core/audio/Audio.h"
#include "core/game/GameManager.h"
#include "core/language/LocalizationManagerQZT.h"
#include "core/language/LocalizationObjectReferences.h"
#include "core/progress/PrefKeys.h"
#include "core/progress/ProgressManager.h"
#include "core/startup/GDPR_Controller.h"
#include "engine/log/Log.h"
#include "engine/log/LogQuote.h"
#include "engine/log/Trace.h"
#include "engine/net/Http.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ShowHandle.h"
#include "engine/scene/World.h"
#include "engine/log/WindowTrace.h"
#include "menus/framework/widgets/interfacesLocalizator.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "menus/rewards/fortune/Fortune.h"
#include "devtools/debug/DebugTools.h"
#include "services/notifications/NotificationsWrapper.h"
#include "services/social/FBManager.h"

#include <limits>

namespace {

void SetToggle(const engine::Handle<engine::Toggle>& h, bool on) {
    if (auto* t = h.Get()) t->SetIsOn(on, false);
}
void TraceSetting(const std::string& name, const std::string& value) {
    engine::Trace::Emit("setting", value.empty() ? name : name + " " + value);
}
const char* Bool(bool b) { return b ? "true" : "false"; }

// Tilt is tested before left because ChangeControls stores tilt with the left-handed flag set as
// well; the other order would name that scheme "left".
const char* SchemeName(bool tilt, bool left, bool extra) {
    if (tilt) return "tilt";
    if (left) return "left";
    if (extra) return "extra";
    return "right";
}

}  // namespace

std::optional<std::string> SettingsInspector::RegionOf(bool ok, const std::string& body) {
    if (!ok) return std::nullopt;
    return GDPR_Controller::ReadCountryCode(body);
}

bool SettingsInspector::IsShown() const { return Shown(SettingsView); }

// Runs its body once. A second set of handlers on the music toggle would flip the music twice for
// one tap and leave it as it was.
void SettingsInspector::Wire() {
    if (wired_) return;
    wired_ = true;
    // Skips a button whose handle is empty, and plays the push sound before the action.
    auto wire = [this](const ButtonH& h, std::function<void()> f) {
        if (auto* b = h.Get()) b->onClick.Add(this, [f = std::move(f)] {
                Audio::Play("btn_push");
                f();
            });
    };
    wire(backButton, [this] { OnBackBtnClick(); });
    wire(ghostButton, [this] { OnGhostButtonClick(); });
    wire(controlsButton, [this] { ShowControlsSettings(); });
    wire(languageButton, [this] { OnLanguageButton(); });
    wire(creditsButton, [this] { ShowCredits(); });
    wire(creditsTapArea, [this] { ActivateCheatCounter(); });
    wire(fbButton, [this] { FacebookLogInLogOut(); });
    wire(resetButton, [this] { ShowConfirmResetBtns(); });
    wire(resetYesButton, [this] { OnResetYesBtnClick(); });
    wire(resetNoButton, [this] { ShowResetBtn(); });
    wire(privacyButton, [this] { OnPrivacyPolicyClick(); });
    wire(termsButton, [this] { OnTermsOfUseClick(); });
    if (auto* t = musicToggleUI.Get()) t->onValueChanged.Add(this, [this](bool) { MusicToggle(); });
    if (auto* t = soundToggleUI.Get()) t->onValueChanged.Add(this, [this](bool) { SoundToggle(); });
    const std::pair<const ToggleH*, Scheme> schemes[] = {
        {&LeftControlls, Left}, {&RightControlls, Right}, {&TiltControlls, Tilt}, {&ExtraControlls, Extra}};
    for (const auto& [toggle, scheme] : schemes)
        if (auto* t = toggle->Get()) {
            const int type = scheme;
            // The toggle's new value is ignored: the scheme is stored and all four toggles are set
            // again from the settings. Tapping the scheme already in force therefore leaves its
            // toggle on.
            t->onValueChanged.Add(this, [this, type](bool) {
                ChangeControls(type);
                const auto& s = ProgressManager::instance().settings();
                SetControlls(s.isTilt, s.isLeftHanded, s.isExtraControlls);
            });
        }
}

void SettingsInspector::Start() {
    Wire();
    if (auto* b = btnGDPR.Get()) {
        // Hidden until CheckRegion has found a region that needs consent.
        b->gameObject().SetActive(false);
        StartRoutine(CheckRegion());
        b->onClick.Add(this, [this] { ShowWindow(); });
    }
    const auto& settings = ProgressManager::instance().settings();
    // MusicToggle and SoundToggle flip the state held by Audio, not the stored flag, so the two
    // have to agree from here on.
    Audio::soundEnabled(settings.isSound);
    Audio::musicEnabled(settings.isMusic);
    RefreshFlag();
}

void SettingsInspector::OnEnable() {
    loggedSubscription_ = FBManager::OnLogged().Add(this, [this](bool success) { OnFBLoggedIn(success); });
}

void SettingsInspector::OnDisable() {
    FBManager::OnLogged().Remove(loggedSubscription_);
    loggedSubscription_ = 0;
    // The sound toggles are ignored again until ShowSettingsView next opens the window from its
    // main page.
    isFirst = true;
}

// The log-in state is polled, so a change made elsewhere shows here too; Show is called only when
// a label disagrees with it.
void SettingsInspector::Update() {
    const bool logged = FBManager::isLogged();
    if (Shown(fbTextLogin) == logged) Show(fbTextLogin, !logged);
    if (Shown(fbTextLogout) != logged) Show(fbTextLogout, logged);
}

// Compared once a frame, so a page that opens and closes between two comparisons leaves no trace.
void SettingsInspector::LateUpdate() { TracePages(false); }

// Closes in the trace whatever is still marked as shown.
void SettingsInspector::OnDestroy() { TracePages(true); }

// The window and each page is traced as it comes and goes; a page counts
// as shown only while the window is.
void SettingsInspector::TracePages(bool closingAll) {
    const bool window = !closingAll && IsShown();
    const std::pair<const Obj*, bool> now[] = {{&SettingsView, window},
                                               {&SettingsPanel, window && Shown(SettingsPanel)},
                                               {&ControlsPanel, window && Shown(ControlsPanel)},
                                               {&LanguagePanel, window && Shown(LanguagePanel)},
                                               {&CreditsPanel, window && Shown(CreditsPanel)}};
    // Pages close before the window and open after it.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < traced_.size(); ++i) {
            // Index 0 is the window. Pass 0 counts down and reaches it last, pass 1 counts up and
            // reaches it first.
            const std::size_t k = pass == 0 ? traced_.size() - 1 - i : i;
            const bool on = now[k].second;
            // Pass 0 takes only closings and pass 1 only openings. Going from the settings page to
            // the credits, pass 0 traces SettingsPanel off and pass 1 then traces CreditsPanel on.
            if (on == traced_[k] || on != (pass == 1)) continue;
            traced_[k] = on;
            // The object may already be gone when the window is destroyed, so a fixed name stands
            // in for its own.
            const auto* o = now[k].first->Get();
            TraceWindow(o ? o->name() : std::string(k == 0 ? kWindowName : "SettingsPage"), on);
        }
}

// The captions are compared by address, so the argument must be one of these four members; a copy
// of a handle would hide them all.
void SettingsInspector::ShowCaption(const Obj& caption) {
    for (const Obj* c : {&settingsCaption, &creditsCaption, &controlsCaption, &languageCaption})
        Show(*c, c == &caption);
}

// Does two jobs. With a sub-page open it only steps back to the main page; otherwise it opens the
// window afresh, putting the reset buttons and the sound toggles in their starting state.
void SettingsInspector::ShowSettingsView() {
    const auto& settings = ProgressManager::instance().settings();
    if (isCreditsOpened || isControlsOpened || isLanguageOpened) {
        isCreditsOpened = isControlsOpened = isLanguageOpened = false;
        Show(CreditsPanel, false);
        Show(ControlsPanel, false);
        Show(LanguagePanel, false);
    } else {
        ShowResetBtn();
        // These toggles are on for silence: isMusic true sets the music toggle off.
        SetToggle(musicToggleUI, !settings.isMusic);
        SetToggle(soundToggleUI, !settings.isSound);
        // Cleared after both toggles are set, so that setting them cannot count as a tap.
        isFirst = false;
    }
    ShowCaption(settingsCaption);
    Show(SettingsView, true);
    Show(SettingsPanel, true);
    Show(GhostOnText, settings.isGhost);
    Show(GhostOffText, !settings.isGhost);
}

void SettingsInspector::OnBackBtnClick() {
    if (isCreditsOpened || isControlsOpened || isLanguageOpened) {
        ShowSettingsView();
        return;
    }
    Show(SettingsView, false);
    // MusicToggle, SoundToggle and ChangeControls do not save by themselves; closing the window
    // stores their changes. The ghost setting is saved at its tap.
    ProgressManager::Save(ProgressManager::SaveType::Settings);
    ShowResetBtn();
}

void SettingsInspector::MusicToggle() {
    if (isFirst) return;
    // Flips the state held by Audio and copies the result into the settings; the toggle's own
    // value is not read.
    Audio::musicEnabled(!Audio::musicEnabled());
    ProgressManager::instance().settings().isMusic = Audio::musicEnabled();
    TraceSetting("isMusic", Bool(Audio::musicEnabled()));
}

void SettingsInspector::SoundToggle() {
    if (isFirst) return;
    Audio::soundEnabled(!Audio::soundEnabled());
    ProgressManager::instance().settings().isSound = Audio::soundEnabled();
    TraceSetting("isSound", Bool(Audio::soundEnabled()));
}

void SettingsInspector::OnGhostButtonClick() {
    auto& settings = ProgressManager::instance().settings();
    settings.isGhost = !settings.isGhost;
    Show(GhostOnText, settings.isGhost);
    Show(GhostOffText, !settings.isGhost);
    TraceSetting("isGhost", Bool(settings.isGhost));
    ProgressManager::Save(ProgressManager::SaveType::Settings);
}

void SettingsInspector::ShowControlsSettings() {
    isControlsOpened = true;
    Show(SettingsPanel, false);
    Show(ControlsPanel, true);
    ShowCaption(controlsCaption);
    const auto& s = ProgressManager::instance().settings();
    // ShowSettingsView does not set the control toggles, so they are filled in each time this page
    // opens.
    SetControlls(s.isTilt, s.isLeftHanded, s.isExtraControlls);
}

void SettingsInspector::SetControlls(bool tilt, bool left, bool extra) {
    // Tilt is stored with the left-handed flag set too, so left is lit only without tilt.
    SetToggle(LeftControlls, left && !tilt);
    SetToggle(RightControlls, !tilt && !left);
    SetToggle(TiltControlls, tilt);
    SetToggle(ExtraControlls, extra);
}

void SettingsInspector::ChangeControls(int controlltipe) {
    auto& s = ProgressManager::instance().settings();
    s.isTilt = controlltipe == Tilt;
    // Tilt brings the left-handed flag with it: ChangeControls(Tilt) leaves isTilt and
    // isLeftHanded true and isExtraControlls false.
    s.isLeftHanded = controlltipe == Left || controlltipe == Tilt;
    s.isExtraControlls = controlltipe == Extra;
    // A number outside the range has matched none of the comparisons above, so all three flags are
    // already false, which means right-handed.
    if (controlltipe < Left || controlltipe > Extra)
        engine::Log::Warning("settings: control scheme " + std::to_string(controlltipe) +
                             " is not one of 0..3; the right-handed buttons are used");
    TraceSetting("controls", SchemeName(s.isTilt, s.isLeftHanded, s.isExtraControlls));
}

void SettingsInspector::ShowCredits() {
    isCreditsOpened = true;
    Show(SettingsPanel, false);
    Show(CreditsPanel, true);
    ShowCaption(creditsCaption);
}

// Taps count only while the credits are open, but leaving the page does not set the count back, so
// they add up over several visits.
void SettingsInspector::ActivateCheatCounter() {
    if (!isCreditsOpened) return;
    // Once the module has opened, the count can never come round again.
    if (cheatCount < 0) return;
    if (++cheatCount < kCheatTaps) return;
    cheatCount = std::numeric_limits<int>::min();
    OpenDebug();
}

void SettingsInspector::OpenDebug() {
    // With the debug tools the module opens with the cheat menu behind its
    // CUSTOM button; without them nothing opens.
    if (Plonkar::DebugModule::OpenDebugWithCheats()) {
        engine::Log::Info("settings: the debug module is on; swipe down with several fingers for its bar");
    }
    // From the credits page the first step back returns to the main page and the second closes the
    // window and saves. Both happen whether or not the module opened.
    OnBackBtnClick();
    OnBackBtnClick();
}

// Swaps the two panels by their present state, so it counts on the settings page being the one
// shown. The flag then makes the back button return from the language page.
void SettingsInspector::OnLanguageButton() {
    Show(LanguagePanel, !Shown(LanguagePanel));
    Show(SettingsPanel, !Shown(SettingsPanel));
    isLanguageOpened = true;
    ShowCaption(languageCaption);
}

void SettingsInspector::OnLanguageChanged(const std::string& language_code) {
    auto& manager = LocalizationManagerQZT::instance();
    const std::string before = manager.currentlyLanguageCode();
    // The manager may keep the old language, so the code in force is read back. If "en" is in
    // force and a request for "xx" is refused, there is a warning and no trace; labels and flag
    // are refreshed either way.
    manager.SaveNextAvailableLanguage(language_code);
    const std::string now = manager.currentlyLanguageCode();
    if (now != language_code)
        engine::Log::Warning("settings: language " + engine::LogQuote(language_code) + " is not available; " + now + " stays");
    for (auto* refs : world().FindObjectsOfType<LocalizationObjectReferences>()) refs->RefreshLanguageLables();
    if (Fortune::instance())
        if (auto* refs = Fortune::GetFortuneLolization()) refs->RefreshLanguageLables();
    if (auto* localizator = world().FindObjectOfType<interfacesLocalizator>()) localizator->Refresh();
    RefreshFlag();
    if (now != before) TraceSetting("language", now);
}

std::optional<std::string> SettingsInspector::GetSpriteByName(const std::string& name) const {
    for (const auto& sprite : flagSprites)
        if (sprite == name) return sprite;
    return std::nullopt;
}

void SettingsInspector::RefreshFlag() {
    auto* flag = languageFlag.Get();
    if (!flag) return;
    const auto sprite = GetSpriteByName(LocalizationManagerQZT::instance().currentlyLanguageCode());
    // A language without a sprite of its name empties and disables the image, so the previous
    // language's flag does not stay up.
    flag->sprite = sprite.value_or("");
    flag->SetEnabled(sprite.has_value());
}

void SettingsInspector::FacebookLogInLogOut() {
    if (FBManager::isLogged()) FBManager::LogOut();
    else FBManager::LogIn();
    // True while the stored progress holds no Facebook id.
    if (auto* windows = world().FindObjectOfType<GalleryCanvasViewWindows>())
        windows->isFirstFbLogin = ProgressManager::instance().facebook().fb_id().empty();
}

// The social answer closes the page or the window it was asked from; with
// the window closed (a log-in from the gallery's own button) it does nothing.
void SettingsInspector::OnFBLoggedIn(bool) {
    // The result is not looked at, so a failed log-in steps back as well.
    if (IsShown()) OnBackBtnClick();
}

void SettingsInspector::ShowConfirmResetBtns() {
    Show(ResetBtn, false);
    Show(ResetYesBtn, true);
    Show(ResetNoBtn, true);
}

// Also called as the window opens and closes, so a confirmation left unanswered is not waiting at
// the next visit.
void SettingsInspector::ShowResetBtn() {
    Show(ResetBtn, true);
    Show(ResetYesBtn, false);
    Show(ResetNoBtn, false);
}

// The local profile is wiped first, then the social account, and the level is loaded last, so that
// it starts from the new profile.
void SettingsInspector::OnResetYesBtnClick() {
    auto& prefs = engine::Prefs::Current();
    ProgressManager::Reset();
    NotificationsWrapper::ClearAll();
    // The second wipe takes what the first one's listeners wrote back; a new
    // profile carries the no-ads flag, so it is written again.
    prefs.DeleteAll();
    prefs.SetInt(PrefKeys::kNoAds, 1);
    if (!prefs.Save())
        engine::Log::Error("settings: the reset store could not be written; the new profile stays in memory and is "
                           "written at the next save");
    // Comes after the wipe, which would otherwise delete whatever this stores.
    GameEnergyLogic::Reset();
    TraceSetting("reset", "");

    Show(ResetYesBtn, false);
    Show(ResetNoBtn, false);
    Show(ResetBtn, true);
    Show(ResetBtnText, false);
    Show(ClearedBtnText, true);

    if (FBManager::isLogged()) {
        // Asked for before the log-out, while the player is still logged in.
        FBManager::DeletePlayerScores();
        FBManager::LogOut();
        FBManager::users().clear();
    }
    if (auto* windows = world().FindObjectOfType<GalleryCanvasViewWindows>())
        windows->isFirstFbLogin = ProgressManager::instance().facebook().fb_id().empty();
    if (auto* gm = GameManager::instance()) gm->LoadLevel("PreSplash", true);
}

// The consent window belongs to the PreSplash scene. The first tap loads that scene beside the
// present one and looks for the window; once it is found, later taps only activate it.
void SettingsInspector::ShowWindow() {
    if (auto* window = cahs.Get()) {
        window->SetActive(true);
        return;
    }
    world().scenes().LoadScene("PreSplash", engine::LoadSceneMode::Additive);
    StartRoutine(FindConsentWindow());
}

engine::Routine SettingsInspector::FindConsentWindow() {
    // Gives the added scene time to load before the search. If no controller turns up, cahs stays
    // empty and the next tap loads the scene again.
    co_await engine::WaitSeconds(0.5);
    if (auto* consent = world().FindObjectOfType<GDPR_Controller>(true)) cahs = consent->_GdprWindow;
}

// Every visit to the gallery asks again: a failing service is told once a run.
void SettingsInspector::WarnOnce(const std::string& text) {
    if (auto* http = world().GetSubsystem<engine::Http>()) http->WarnOnce(GDPR_Controller::kGeoServiceName, text);
}

// Shows the consent button only for a region that needs it; each early return hides it.
engine::Routine SettingsInspector::CheckRegion() {
    auto* http = world().GetSubsystem<engine::Http>();
    const std::string base = http ? http->Address(GDPR_Controller::kGeoServiceName) : "";
    // A missing Http subsystem gives an empty address too, so this return also protects the uses
    // of http below.
    if (base.empty()) {
        Show(btnGDPR, false);
        co_return;
    }
    if (!http->IsReachable()) {
        engine::Log::Info("settings: no network, so no region check and no consent button");
        Show(btnGDPR, false);
        co_return;
    }
    // An answer left from an earlier check would end the wait below at once.
    geoAnswer_.reset();
    // The answer may come after this window is destroyed; the handle is then empty and the answer
    // is dropped, where a captured pointer would dangle.
    engine::Handle<SettingsInspector> self(this);
    engine::HttpOptions options;
    // The wait below has no limit of its own and relies on this one to end a request that gets no
    // reply.
    options.timeoutSeconds = kGeoTimeoutSeconds;
    options.maxBytes = kGeoAnswerBytes;
    requests_.Get(
        *http, base + "/json",
        [self](const engine::HttpResponse& r) {
            if (auto* s = self.Get()) {
                // A failed request is stored as well, since the routine goes on only once there is
                // an answer.
                s->geoAnswer_.emplace(r.ok, r.body);
                engine::Trace::Emit("http", std::string(GDPR_Controller::kGeoServiceName) + " " +
                                                std::to_string(r.status));
                if (!r.ok) s->WarnOnce("settings: region check failed: " + r.error);
            }
        },
        options);
    co_await engine::WaitUntil([this] { return geoAnswer_.has_value(); });
    const auto code = RegionOf(geoAnswer_->first, geoAnswer_->second);
    if (!code) {
        // The callback has already warned of a failed request, so only a good answer without a
        // country code is reported here.
        if (geoAnswer_->first)
            WarnOnce("settings: the geo-IP answer has no \"countryCode\"; no consent button");
        Show(btnGDPR, false);
        co_return;
    }
    region = *code;
    engine::Log::Info(engine::LogQuote(region));
    Show(btnGDPR, GDPR_Controller::NeedsConsent(region));
}
