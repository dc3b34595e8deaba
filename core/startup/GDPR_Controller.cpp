/*
 * Runs the consent window and the moves to "Splash" around it. A button's answer closes the
 * window, goes into the progress settings and is saved; the first answer also opens "Splash" when
 * the boot scene is the active one. The region check is a routine that asks a geo-IP service for
 * the country, keeps the reply in a field of the component and polls that field. It leaves the
 * window open where consent is needed and no answer is recorded, and otherwise goes on to
 * "Splash".
 */
#include "core/startup/GDPR_Controller.h"

#include "core/progress/ProgressManager.h"
#include "engine/app/Device.h"
#include "engine/log/Log.h"
#include "engine/log/LogQuote.h"
#include "engine/log/Trace.h"
#include "engine/net/Http.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"

#include <nlohmann/json.hpp>

namespace {
// The countries whose players are asked; Greece answers the geo-IP lookup
// as "GR" but is listed by the EU as "EL", so both count.
const char* const kConsentCountries[] = {"BE", "EL", "GR", "LT", "PT", "BG", "ES", "LU", "RO", "CZ", "FR",
                                         "HU", "SI", "DK", "HR", "NO", "MT", "SK", "DE", "IT", "NL", "FI",
                                         "EE", "CY", "AT", "SE", "IE", "LV", "PL", "CH", "LI", "IS", "GB"};
}  // namespace

bool GDPR_Controller::NeedsConsent(const std::string& code) {
    // This looks for the listed code anywhere in the text and is case-sensitive: "DE" matches,
    // "de" does not, and an empty code gives false.
    for (const char* c : kConsentCountries)
        if (code.find(c) != std::string::npos) return true;
    return false;
}

std::optional<std::string> GDPR_Controller::ReadCountryCode(const std::string& body) {
    // With exceptions turned off, a malformed body gives a discarded value, which fails the
    // is_object test and ends as nullopt like any other unusable answer.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    auto it = json.find("countryCode");
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void GDPR_Controller::Start() {
    if (auto* b = _yesGdprBtn.Get()) b->onClick.AddListener([this] { YesGDPR(); });
    if (auto* b = _noGdprBtn.Get()) b->onClick.AddListener([this] { NoGDPR(); });
    if (auto* b = _showGdprBtn.Get()) b->onClick.AddListener([this] { ShowWindow(); });
    if (auto* b = _link.Get()) b->onClick.AddListener([this] { Link(); });
    // Loaded beside the settings screen: the window is what the player came for.
    const engine::Scene* active = world().scenes().GetActiveScene();
    // The ids differ only when another scene is active. In a normal boot the window is left as the
    // scene has it.
    if (active && active->id != gameObject().sceneId())
        if (auto* w = _GdprWindow.Get()) {
            w->SetActive(true);
            // Over every window of the screen it was called from.
            for (auto* o = w->parent(); o; o = o->parent())
                if (auto* canvas = o->GetComponent<engine::Canvas>()) canvas->sortingOrder = kBesideSortingOrder;
        }
}

void GDPR_Controller::OnDisable() {
    requests_.CancelAll();  // the region check's routine stops with it
    for (auto* h : {&_yesGdprBtn, &_noGdprBtn, &_showGdprBtn})
        if (auto* b = h->Get()) b->onClick.RemoveAllListeners();
}

void GDPR_Controller::OnLoadScene() { LoadSplash(); }

void GDPR_Controller::LoadSplash() { world().scenes().LoadScene("Splash"); }

void GDPR_Controller::Answer(const std::string& answer) {
    // PostProcessLoader polls this window's active state when the boot scene came beside another
    // one, so hiding it is also the signal that lets the start-up run on.
    if (auto* w = _GdprWindow.Get()) w->SetActive(false);
    auto& progress = ProgressManager::instance();
    auto& settings = progress.settings();
    settings.GDPRads = answer;
    engine::Log::Info("posle Progress.game.GDPRads ====> " + settings.GDPRads);
    if (settings.showGDPRads) {
        // On a repeated answer the window is remembered, so ShowWindow can switch it on again
        // without loading the scene a second time.
        cahs = _GdprWindow;
        if (auto* w = cahs.Get()) w->SetActive(false);
    } else {
        settings.showGDPRads = true;
        const engine::Scene* active = world().scenes().GetActiveScene();
        // Beside another screen nothing is loaded here, because PostProcessLoader runs the
        // start-up itself and that ends in "Splash".
        if (active && active->name == "PreSplash") LoadSplash();
    }
    if (auto* c = cam.Get()) c->gameObject().SetActive(false);
    // The player's answer is not left to the next state switch.
    ProgressManager::SaveAll();
}

void GDPR_Controller::ShowWindow() {
    if (auto* w = cahs.Get()) {
        w->SetActive(true);
        return;
    }
    // Additive loading leaves the calling screen as the active scene, which is how Start and
    // PostProcessLoader recognise this visit.
    world().scenes().LoadScene("PreSplash", engine::LoadSceneMode::Additive);
}

void GDPR_Controller::Link() {
    if (!URL.empty()) engine::Device::OpenURL(URL);
}

engine::Routine GDPR_Controller::checkRegion() {
    auto* http = world().GetSubsystem<engine::Http>();
    std::string base = http ? http->Address(kGeoServiceName) : "";
    // With no Http subsystem or no address set, the player goes on without being asked.
    if (base.empty()) {
        LoadSplash();
        co_return;
    }
    // The answer is kept in this component and the request cancelled with
    // it: the boot scene may be gone before the service answers.
    regionAnswer_.reset();
    // The callback reaches the component through a handle, so a reply that finds it gone is
    // dropped.
    engine::Handle<GDPR_Controller> self(this);
    requests_.Get(*http, base + "/json", [self](const engine::HttpResponse& r) {
        if (auto* controller = self.Get()) controller->regionAnswer_ = r;
    });
    co_await engine::WaitUntil([this] { return regionAnswer_.has_value(); });
    const engine::HttpResponse answer = *regionAnswer_;
    engine::Trace::Emit("http", std::string(kGeoServiceName) + " " + std::to_string(answer.status));
    // The body is read only when the request succeeded. A failed request and an answer without a
    // usable code then share the path below, which skips the question.
    auto code = answer.ok ? ReadCountryCode(answer.body) : std::nullopt;
    if (!code) {
        const std::string why = answer.ok ? std::string("no \"countryCode\"") : answer.error;
        if (auto* h = world().GetSubsystem<engine::Http>()) h->WarnOnce(kGeoServiceName, "region check failed: " + why);
        LoadSplash();
        co_return;
    }
    region = *code;
    engine::Log::Info(engine::LogQuote(region));
    if (NeedsConsent(region)) {
        // The routine ends with the window open; the move to "Splash" then comes from Answer,
        // since showGDPRads is still false.
        if (!ProgressManager::instance().settings().showGDPRads) {
            if (auto* w = _GdprWindow.Get()) w->SetActive(true);
            co_return;
        }
        LoadSplash();
        co_return;
    }
    if (auto* w = _GdprWindow.Get()) w->SetActive(false);
    LoadSplash();
}

engine::Routine GDPR_Controller::DelayLoadScene() {
    co_await engine::WaitSeconds(1.0);
    LoadSplash();
}
