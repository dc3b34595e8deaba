#include "services/sdk/PlatformSdks.h"

#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"

#include <cmath>

namespace sdk {

engine::Handle<PlatformSdks> PlatformSdks::s_current;

PlatformSdks::PlatformSdks(engine::World& world) : world_(world) {
    const auto folder = engine::Prefs::Current().Folder();
    mainLoop_ = std::make_shared<MainLoopQueue>([&world] { return world.time().frameCount; });
    ads_ = std::make_shared<AdsStandIn>(mainLoop_, AdsStandInSettings::Load());
    analytics_ = std::make_unique<AnalyticsStandIn>(folder);
    notifications_ = std::make_unique<NotificationsStandIn>(folder, NowUnix());
    games_ = std::make_shared<GamesStandIn>(mainLoop_, GamesStandInSettings::Load(), folder);
    social_ = std::make_shared<SocialStandIn>(mainLoop_, SocialStandInSettings::Load(), folder);
}

PlatformSdks* PlatformSdks::Existing() {
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    // The cached handle is static and can outlast a world, so it counts only if its object belongs
    // to the current world and is not destroyed.
    if (auto* p = s_current.Get(); p && &p->gameObject().world() == world && !p->gameObject().destroyed()) return p;
    auto* found = world->FindObjectOfType<PlatformSdks>(true);
    if (found) s_current = found;
    return found;
}

PlatformSdks* PlatformSdks::Current() {
    if (auto* p = Existing()) return p;
    auto* world = engine::World::Current();
    // Made again while the world closes, the stand-ins would read their
    // settings and kept files a second time (and warn of them twice).
    if (!world || world->closing()) return nullptr;
    auto* obj = world->CreateObject(kObjectName);
    world->DontDestroyOnLoad(obj);
    auto* p = obj->AddComponent<PlatformSdks>(*world);
    s_current = p;
    return p;
}

std::int64_t PlatformSdks::NowUnix() const {
    return static_cast<std::int64_t>(std::floor(world_.clock().NowUnix(world_.time().realtimeSinceStartup)));
}

std::int64_t PlatformSdks::frame() const { return world_.time().frameCount; }

void PlatformSdks::Update() { mainLoop_->RunDue(frame()); }

}  // namespace sdk
