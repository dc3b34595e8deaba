#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

/// The analytics event sink: the single exit of every analytics event. It
/// keeps itself across scene loads; a later copy (a start-up scene loaded
/// again) removes itself, so events are never counted twice.
class FirebaseController : public engine::Component {
public:
    static constexpr const char* kObjectName = "_firebase";

    /// The sink found among the scene objects and remembered, or, when there
    /// is none, a new one on the persistent object "_firebase". Null only when
    /// no world is running.
    static FirebaseController* Instance();

    /// Hands the event to the analytics plugin and traces
    /// `analytics EVENTNAME PARAMETERNAME PARAMETERVALUE` (an empty text shows as "").
    void LogEvent(const std::string& eventName, const std::string& parameterName, const std::string& parameterValue);

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Handle<FirebaseController> _instance;
};
