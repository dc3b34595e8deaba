#include "services/sdk/StandInSettings.h"

#include "engine/log/Log.h"
#include "engine/log/LogOnce.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "services/sdk/AtomicFile.h"

namespace sdk {

namespace {

std::string Subject(const std::string& origin) { return "stand-in settings " + origin; }

// Parsing runs with exceptions off, so malformed text comes back as a discarded value; `out` is
// written only on success.
bool ParseInto(const std::string& text, const std::string& origin, nlohmann::json& out) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::WriteOnceARun(engine::LogLevel::Warning, Subject(origin),
                                   Subject(origin) + " are not a JSON object; skipped");
        return false;
    }
    out = std::move(json);
    return true;
}

}  // namespace

void StandInSettingsFile::Tell() const {
    engine::Log::FileFaults{Subject(origin), faults}.Tell();
}

StandInSettingsFile LoadStandInSettings(const std::string& fileName) {
    StandInSettingsFile out;
    const auto& folder = engine::Prefs::Current().Folder();
    if (!folder.empty()) {
        out.origin = (folder / fileName).string();
        if (auto text = ReadWholeFile(folder / fileName); text && ParseInto(*text, out.origin, out.json)) return out;
    }
    out.origin = "services/" + fileName;
    if (auto text = engine::Resources::LoadText(out.origin); text && ParseInto(*text, out.origin, out.json)) return out;
    // A fresh record, because `out.origin` still names the last source tried.
    return {};
}

}  // namespace sdk
