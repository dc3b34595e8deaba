#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "services/sdk/AdsStandIn.h"
#include "services/sdk/AnalyticsStandIn.h"
#include "services/sdk/GamesStandIn.h"
#include "services/sdk/MainLoopQueue.h"
#include "services/sdk/NotificationsStandIn.h"
#include "services/sdk/SocialStandIn.h"

#include <map>
#include <memory>
#include <typeindex>

namespace engine {
class World;
}

namespace sdk {

/// The platform SDKs of the running world (advertising, analytics, local
/// notifications, games service, social network) and the main loop that
/// delivers their answers: the persistent object "_platform sdks", made on
/// first use, whose Update runs the answers that are due. The SDKs read their
/// settings and kept files from the prefs folder in use when they are made.
///
/// The static service wrappers keep their state here too (State<T>), so it
/// lives exactly as long as the world, as it would for the process.
class PlatformSdks : public engine::Component {
public:
    static constexpr const char* kObjectName = "_platform sdks";

    explicit PlatformSdks(engine::World& world);

    /// The running world's SDKs, made on first use. Null when no world runs,
    /// or when they have gone with a world that is closing.
    static PlatformSdks* Current();
    /// The running world's SDKs if they were made; never makes them.
    static PlatformSdks* Existing();

    AdsStandIn& ads() { return *ads_; }
    AnalyticsStandIn& analytics() { return *analytics_; }
    NotificationsStandIn& notifications() { return *notifications_; }
    GamesStandIn& games() { return *games_; }
    SocialStandIn& social() { return *social_; }
    MainLoopQueue& mainLoop() { return *mainLoop_; }

    /// The game's wall clock, in whole unix seconds.
    std::int64_t NowUnix() const;
    std::int64_t frame() const;

    /// The state of a static wrapper in this world, made on first use.
    template <class T>
    T& State() {
        auto& slot = states_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    void Update() override;

private:
    static engine::Handle<PlatformSdks> s_current;

    engine::World& world_;
    std::shared_ptr<MainLoopQueue> mainLoop_;
    std::shared_ptr<AdsStandIn> ads_;
    std::unique_ptr<AnalyticsStandIn> analytics_;
    std::unique_ptr<NotificationsStandIn> notifications_;
    std::shared_ptr<GamesStandIn> games_;
    std::shared_ptr<SocialStandIn> social_;
    std::map<std::type_index, std::shared_ptr<void>> states_;
};

}  // namespace sdk
