/*
 * Builds a score row from one element of a scores answer and fetches the user's profile picture.
 * FromRow checks the id and the score before it hands out a row. LoadImage builds the link with
 * GetProfileUrl and passes it to a WWWTextureDownload with two callbacks, which set the picture
 * and its state. The callbacks reach the row through a weak pointer, so a shared_ptr has to own
 * the row for its picture to arrive.
 */
#include "services/social/FBUserScore.h"

#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "engine/scene/World.h"
#include "services/social/FBManager.h"
#include "services/social/WWWTextureDownload.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace {

// An id as text: a string as it stands, a whole number in decimal.
std::optional<std::string> IdText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    // is_number_integer() is also true for unsigned values, so these go first; an id above the
    // signed 64-bit range would otherwise turn negative. A negative number becomes text such as
    // "-5", which IsSafeId refuses.
    if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    return std::nullopt;
}

// A whole number in the 32-bit range, as a number or as its decimal text.
std::optional<int> Score32(const nlohmann::json& v) {
    long long n = 0;
    if (v.is_number_integer()) {
        // Has to come before the conversion: 18446744073709551615 would become -1 as a long long
        // and pass the last range check.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        n = v.get<long long>();
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range is tested first so that the cast is defined; its negated form also refuses
        // NaN. 203.0 passes, 203.5 does not.
        if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) || d != static_cast<long long>(d))
            return std::nullopt;
        n = static_cast<long long>(d);
    } else if (v.is_string()) {
        const auto& t = v.get_ref<const std::string&>();
        // Eleven characters hold "-2147483648" and cannot overflow std::stoll. "99999999999" gets
        // past here but fails the range check at the end; "203x" fails because std::stoll does not
        // use all of it.
        if (t.empty() || t.size() > 11) return std::nullopt;
        std::size_t used = 0;
        try {
            n = std::stoll(t, &used);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (used != t.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
}

void TracePicture(bool ok) { engine::Trace::Emit("social", std::string("Picture ") + (ok ? "true" : "error")); }

}  // namespace

std::optional<FBUserScore> FBUserScore::FromRow(const nlohmann::json& row, const std::string& appId, std::string& why,
                                                bool& skippable) {
    skippable = false;
    auto user = row.is_object() ? row.find("user") : row.end();
    if (!row.is_object() || user == row.end() || !user->is_object()) {
        why = "a row without a \"user\"";
        return std::nullopt;
    }
    // From here a problem concerns this row alone, so the caller may go on with the next.
    skippable = true;
    FBUserScore s;
    s.AppID = appId;
    auto id = user->find("id");
    auto idText = id == user->end() ? std::nullopt : IdText(*id);
    if (!idText || !FBManager::IsSafeId(*idText)) {
        why = "a row whose user id is not a plain id";
        return std::nullopt;
    }
    s.UserID = *idText;
    // The name is optional: missing or null leaves it empty, and another type is kept as its JSON
    // text, so the number 42 becomes "42".
    if (auto name = user->find("name"); name != user->end()) {
        if (name->is_string()) s.UserName = name->get<std::string>();
        else if (!name->is_null()) s.UserName = name->dump();
    }
    auto score = row.find("score");
    auto value = score == row.end() ? std::nullopt : Score32(*score);
    if (!value) {
        why = "the row of user " + s.UserID + " has no score within 32 bits";
        return std::nullopt;
    }
    s.Score = *value;
    return s;
}

std::string FBUserScore::GetProfileUrl() const {
    if (!FBManager::IsSafeId(UserID)) return {};
    std::string host;
    // Without a world or its Http the host stays empty but the link does not; the download then
    // fails further on.
    if (auto* world = engine::World::Current())
        if (auto* http = world->GetSubsystem<engine::Http>()) host = http->Address("pictures");
    return host + "/" + engine::EscapeURL(UserID) + "/picture?width=" + std::to_string(imgWidth) +
           "&height=" + std::to_string(imgHeight);
}

bool FBUserScore::isMe() const { return UserID == FBManager::UserId(); }

std::string FBUserScore::ToString() const {
    return "id:" + UserID + " name:" + UserName + " score:" + std::to_string(Score);
}

std::optional<engine::Picture> FBUserScore::DecodeProfilePicture(const std::string& bytes, std::string* why) {
    auto picture = engine::Http::DecodePicture(bytes, kMaxPictureSide, why);
    if (!picture) return std::nullopt;
    return picture->Resized(imgWidth, imgHeight);
}

void FBUserScore::LoadImage() {
    const std::string url = GetProfileUrl();
    if (url.empty()) {
        engine::Log::Warning("social: no picture is asked for the id \"" + UserID + "\", which is not a plain id");
        pictureState = PictureState::Failed;
        TracePicture(false);
        return;
    }
    // Set before Create, which can report a failure before it returns; setting it afterwards would
    // overwrite Failed with Loading.
    pictureState = PictureState::Loading;
    std::weak_ptr<FBUserScore> weak = weak_from_this();
    auto* downloader = FBUserScore::WWWTextureDownload::Create(
        url,
        [weak](const engine::Picture& picture) {
            auto row = weak.lock();
            if (!row) return;
            row->image = picture.width() == imgWidth && picture.height() == imgHeight
                             ? std::make_shared<engine::Picture>(picture)
                             : std::make_shared<engine::Picture>(picture.Resized(imgWidth, imgHeight));
            row->image->Apply();
            row->pictureState = PictureState::Loaded;
            TracePicture(true);
            FBManager::OnUserImageLoaded().Raise(row);
        },
        [weak](const std::string&, bool stopped) {
            auto row = weak.lock();
            if (!row) return;
            // With two downloads running, one may have loaded the picture already; the other's
            // failure must not undo Loaded.
            if (row->pictureState == PictureState::Loading) row->pictureState = PictureState::Failed;
            if (!stopped) TracePicture(false);
        });
    // Create returns null when no world runs, and neither callback is called then.
    if (!downloader) pictureState = PictureState::Failed;
}
