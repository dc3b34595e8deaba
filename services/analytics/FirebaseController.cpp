/*
 * Finds or makes the one analytics sink and sends each event first to the trace, then to the
 * platform's analytics. Instance and Awake share the static handle: whichever live sink of the
 * current world holds it stays, and OnDestroy gives it up.
 */
#include "services/analytics/FirebaseController.h"

#include "engine/log/Trace.h"
#include "engine/scene/World.h"
#include "services/sdk/PlatformSdks.h"

engine::Handle<FirebaseController> FirebaseController::_instance;

namespace {
// Writes an empty text as a pair of quotes so that the trace line keeps its three fields.
std::string TraceText(const std::string& text) { return text.empty() ? "\"\"" : text; }
}  // namespace

FirebaseController* FirebaseController::Instance() {
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    // A remembered sink from another world, or on an object already destroyed, is passed over and
    // a new search starts.
    if (auto* sink = _instance.Get(); sink && &sink->gameObject().world() == world && !sink->gameObject().destroyed())
        return sink;
    if (auto* found = world->FindObjectOfType<FirebaseController>(true)) {
        _instance = found;
        return found;
    }
    auto* obj = world->CreateObject(kObjectName);
    world->DontDestroyOnLoad(obj);
    auto* sink = obj->AddComponent<FirebaseController>();
    _instance = sink;
    return sink;
}

void FirebaseController::Awake() {
    auto* current = _instance.Get();
    if (current && current != this && &current->gameObject().world() == &world() && !current->gameObject().destroyed()) {
        world().Destroy(this);
        return;
    }
    _instance = this;
    world().DontDestroyOnLoad(&gameObject());
}

void FirebaseController::OnDestroy() {
    // A removed duplicate also ends here, and must not clear the handle of the sink that stays.
    if (_instance.Get() == this) _instance.Reset();
}

void FirebaseController::LogEvent(const std::string& eventName, const std::string& parameterName,
                                  const std::string& parameterValue) {
    engine::Trace::Emit("analytics",
                        TraceText(eventName) + " " + TraceText(parameterName) + " " + TraceText(parameterValue));
    auto* sdks = sdk::PlatformSdks::Current();
    if (!sdks) return;
    sdk::AnalyticsEvent event{eventName, parameterName, parameterValue, sdks->frame(), sdks->NowUnix()};
    sdks->analytics().LogEvent(event);
}
