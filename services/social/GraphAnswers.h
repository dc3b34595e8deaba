#pragma once
// The social network's answer bodies as the game reads them: the score rows
// of a scores answer, the "success" of a submission or deletion, and the
// "id" of a post. Any text is taken; what does not read is reported.
#include "services/social/FBUserScore.h"

#include <string>
#include <vector>

namespace GraphAnswers {

struct ScoreRows {
    /// The rows read, in answer order; rows with an id that is not a plain
    /// id or a score outside 32 bits are left out.
    std::vector<FBUserScore> rows;
    /// False for an answer that is not an object with a "data" list, or that
    /// holds a row without a "user" object: its reading stopped there.
    bool whole = false;
    /// One line per row left out, and why the reading stopped.
    std::vector<std::string> problems;
};

ScoreRows ReadScoreRows(const std::string& body, const std::string& appId);
/// The body is a JSON object whose "success" reads as true (true, a number
/// other than 0, or the text "true" in any case).
bool SaysSuccess(const std::string& body);
/// The body is a JSON object.
bool IsObject(const std::string& body);
/// The body is a JSON object with an "id".
bool HasPostId(const std::string& body);

}  // namespace GraphAnswers
