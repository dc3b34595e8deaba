#pragma once
// The settings window of the level gallery: sound, music, the ghost car, the
// driving controls, the language, the credits, the social log-in, the
// privacy consent (offered where the region needs it) and the progress
// reset. A hidden count of taps on the credits page opens the debug module.
//
// The window lives on the gallery windows' canvas; its object "SettingsView"
// is shown while it is open, over one of its pages "SettingsPanel" (the main
// page), "ControlsPanel", "LanguagePanel" and "CreditsPanel". Each switch
// traces `setting NAME VALUE`; the window and its pages trace
// `window NAME open|close`.
#include "engine/net/OwnedRequests.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Toggle.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class SettingsInspector : public engine::Component {
public:
    using Obj = engine::Handle<engine::Object>;
    using ToggleH = engine::Handle<engine::Toggle>;
    using ButtonH = engine::Handle<engine::Button>;

    /// The name of the window's object, which the back key looks for.
    static constexpr const char* kWindowName = "SettingsView";
    /// Taps on the credits page's tap area that open the debug module.
    static constexpr int kCheatTaps = 7;
    /// The geo-IP answer's cap: a country code needs a few dozen bytes.
    static constexpr std::size_t kGeoAnswerBytes = 64 * 1024;
    static constexpr double kGeoTimeoutSeconds = 10;

    /// The control schemes of `ChangeControls`, in the order of its argument.
    enum Scheme { Left = 0, Right = 1, Tilt = 2, Extra = 3 };

    // -- the window and its pages --
    Obj SettingsView, SettingsPanel, CreditsPanel, LanguagePanel, ControlsPanel;
    Obj settingsCaption, creditsCaption, controlsCaption, languageCaption;
    /// On means switched off (muted).
    ToggleH musicToggleUI, soundToggleUI;
    Obj ResetBtn, ResetBtnText, ClearedBtnText, ResetYesBtn, ResetNoBtn;
    Obj GhostOnText, GhostOffText;
    ToggleH RightControlls, LeftControlls, TiltControlls, ExtraControlls;
    /// The flag of the current language; `flagSprites` holds one sprite name
    /// per language, each named by its language code.
    engine::Handle<engine::Image> languageFlag;
    std::vector<std::string> flagSprites;
    Obj fbTextLogin, fbTextLogout;
    /// The consent button; may be left unset.
    ButtonH btnGDPR;
    /// The buttons of the pages, wired on the first frame.
    ButtonH backButton, ghostButton, controlsButton, languageButton, creditsButton, creditsTapArea, fbButton,
        resetButton, resetYesButton, resetNoButton, privacyButton, termsButton;

    // -- state --
    bool isCreditsOpened = false, isControlsOpened = false, isLanguageOpened = false;
    /// The consent window, once found.
    Obj cahs;
    /// The country code of the last geo-IP answer.
    std::string region;
    /// While set, the two toggles' changes are ignored.
    bool isFirst = true;
    int cheatCount = 0;

    // -- bound to the window's controls --
    void ShowSettingsView();
    void OnBackBtnClick();
    void MusicToggle();
    void SoundToggle();
    void OnGhostButtonClick();
    void ShowControlsSettings();
    void ChangeControls(int controlltipe);
    void ShowCredits();
    void ActivateCheatCounter();
    void OnLanguageButton();
    void FacebookLogInLogOut();
    void ShowConfirmResetBtns();
    void ShowResetBtn();
    void OnResetYesBtnClick();
    void OnPrivacyPolicyClick() {}
    void OnTermsOfUseClick() {}

    void OnLanguageChanged(const std::string& language_code);
    void RefreshFlag();
    /// The sprite of `flagSprites` named `name`; none when there is none.
    std::optional<std::string> GetSpriteByName(const std::string& name) const;
    void SetControlls(bool tilt, bool left, bool extra);
    /// The consent button's click: the consent window.
    void ShowWindow();
    void OpenDebug();
    void OnFBLoggedIn(bool success);

    /// The window is open (on any page).
    bool IsShown() const;
    /// What a geo-IP answer means for the consent button: the country code
    /// of an answer that has one, none for a failed or malformed one.
    static std::optional<std::string> RegionOf(bool ok, const std::string& body);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine CheckRegion();
    void WarnOnce(const std::string& text);
    engine::Routine FindConsentWindow();
    void ShowCaption(const Obj& caption);
    void TracePages(bool closingAll);
    void Wire();

    engine::OwnedRequests requests_;
    std::optional<std::pair<bool, std::string>> geoAnswer_;
    int loggedSubscription_ = 0;
    bool wired_ = false;
    /// The traced state of the window and its four pages.
    std::array<bool, 5> traced_{};
};
