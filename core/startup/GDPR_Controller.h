#pragma once
#include "engine/net/Http.h"
#include "engine/net/OwnedRequests.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class Camera;
}  // namespace engine

/// The privacy-consent window of the boot scene. At start-up it only moves
/// on to "Splash"; the settings screen brings it up by loading the boot scene
/// beside its own. The answer ("1" yes, "0" no) is kept in the progress
/// settings and saved at once.
class GDPR_Controller : public engine::Component {
public:
    /// The address setting of the geo-IP service (a JSON answer with "countryCode").
    static constexpr const char* kGeoServiceName = "geoip";
    /// The window's canvas order when it comes beside another screen: above
    /// the menus' windows.
    static constexpr int kBesideSortingOrder = 100;

    engine::Handle<engine::Object> _GdprWindow;
    engine::Handle<engine::Button> _yesGdprBtn, _noGdprBtn, _showGdprBtn, _link;
    std::string URL;
    engine::Handle<engine::Object> cahs;
    engine::Handle<engine::Camera> cam;
    bool NeedCheckRegion = false;
    std::string region;

    void Start() override;
    void OnDisable() override;

    void OnLoadScene();
    void YesGDPR() { Answer("1"); }
    void NoGDPR() { Answer("0"); }
    void ShowWindow();
    void Link();
    engine::Routine checkRegion();
    engine::Routine DelayLoadScene();

    /// Whether a geo-IP country code falls under the consent rule.
    static bool NeedsConsent(const std::string& countryCode);
    /// The "countryCode" of a geo-IP answer; nothing when it has none.
    static std::optional<std::string> ReadCountryCode(const std::string& body);

private:
    void Answer(const std::string& answer);
    void LoadSplash();

    engine::OwnedRequests requests_;
    std::optional<engine::HttpResponse> regionAnswer_;
};
