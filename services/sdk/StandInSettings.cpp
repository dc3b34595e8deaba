#include "services/sdk/StandInSettings.h"

#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "services/sdk/AtomicFile.h"

namespace sdk {

void detail::ReportSetting(const std::string& where, const std::string& what) {
    engine::Log::Warning("stand-in settings " + (where.empty() ? std::string() : where + ": ") + what);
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

StandInSettingsFile LoadStandInSettings(const std::string& fileName) {
    StandInSettingsFile out;
    const auto& folder = engine::Prefs::Current().Folder();
    if (!folder.empty()) {
        out.origin = (folder / fileName).string();
        if (auto text = ReadWholeFile(folder / fileName); text && ParseInto(*text, out.origin, out.json)) return out;
    }
    out.origin = "services/" + fileName;
    if (auto text = engine::Resources::LoadText(out.origin); text && ParseInto(*text, out.origin, out.json)) return out;
    return {};
}

}  // namespace sdk
