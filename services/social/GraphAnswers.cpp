/*
 * Parses the social network's answer bodies, with parse errors turned into plain results instead
 * of exceptions. The readers go through Object, which gives nothing for text that is not a JSON
 * object, so a bad body reads as a failure. Score rows are built by FBUserScore::FromRow, whose
 * `skippable` flag decides whether reading goes on after a bad row.
 */
#include "services/social/GraphAnswers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace GraphAnswers {
namespace {

std::optional<nlohmann::json> Object(const std::string& body) {
    auto doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

}  // namespace

ScoreRows ReadScoreRows(const std::string& body, const std::string& appId) {
    ScoreRows out;
    auto doc = Object(body);
    auto data = doc ? doc->find("data") : nlohmann::json::iterator{};
    // `data` may be compared only when `doc` holds a value, so the order of these tests matters.
    if (!doc || data == doc->end() || !data->is_array()) {
        out.problems.push_back("the answer is not an object with a \"data\" list");
        return out;
    }
    for (const auto& element : *data) {
        std::string why;
        bool skippable = false;
        if (auto row = FBUserScore::FromRow(element, appId, why, skippable)) {
            out.rows.push_back(std::move(*row));
            continue;
        }
        out.problems.push_back(why + (skippable ? "; left out" : "; the rest is not read"));
        if (!skippable) return out;
    }
    // Also reached with an empty list: an answer without rows is still whole.
    out.whole = true;
    return out;
}

bool SaysSuccess(const std::string& body) {
    auto doc = Object(body);
    if (!doc) return false;
    auto it = doc->find("success");
    if (it == doc->end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    if (it->is_string()) {
        std::string t = it->get<std::string>();
        std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
        return t == "true";
    }
    return false;
}

bool IsObject(const std::string& body) { return Object(body).has_value(); }

bool HasPostId(const std::string& body) {
    auto doc = Object(body);
    // Only the key's presence counts; a null "id" passes too.
    return doc && doc->contains("id");
}

}  // namespace GraphAnswers
