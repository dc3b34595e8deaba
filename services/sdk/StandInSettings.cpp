#include "services/sdk/StandInSettings.h"

#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "services/sdk/AtomicFile.h"

namespace sdk {

void detail::ReportBadSetting(const char* key) {
    engine::Log::Warning(std::string("stand-in setting \"") + key + "\" has the wrong type; its default is kept");
}

namespace {

bool ParseInto(const std::string& text, const std::string& origin, nlohmann::json& out) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Warning("stand-in settings " + origin + " are not a JSON object; skipped");
        return false;
    }
    out = std::move(json);
    return true;
}

}  // namespace

nlohmann::json LoadStandInSettings(const std::string& fileName) {
    nlohmann::json out = nlohmann::json::object();
    const auto& folder = engine::Prefs::Current().Folder();
    if (!folder.empty()) {
        auto path = folder / fileName;
        if (auto text = ReadWholeFile(path); text && ParseInto(*text, path.string(), out)) return out;
    }
    if (auto text = engine::Resources::LoadText("services/" + fileName)) {
        if (ParseInto(*text, "services/" + fileName, out)) return out;
    }
    return nlohmann::json::object();
}

}  // namespace sdk
