// The social network's answers: score rows, a submission's "success" and a
// post's "id". Any body reads; every row kept has a plain id, and a row kept
// reads the same from the row's own text.
#include "fuzz/FuzzSupport.h"
#include "services/social/FBManager.h"
#include "services/social/GraphAnswers.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body = fuzz_support::Text(data, size);
    const auto answer = GraphAnswers::ReadScoreRows(body, "200000000000002");
    for (const auto& row : answer.rows) {
        fuzz_support::Expect(FBManager::IsSafeId(row.UserID), "a kept row has a plain id");
        fuzz_support::Expect(!row.GetProfileUrl().empty(), "a kept row has a picture link");
        const nlohmann::json again = {{"user", {{"id", row.UserID}, {"name", row.UserName}}}, {"score", row.Score}};
        std::string why;
        bool skippable = false;
        auto read = FBUserScore::FromRow(again, "200000000000002", why, skippable);
        fuzz_support::Expect(read && read->Score == row.Score && read->UserID == row.UserID, "a kept row reads back");
    }
    fuzz_support::Expect(answer.whole || !answer.problems.empty(), "a stopped reading says why");
    if (GraphAnswers::SaysSuccess(body)) fuzz_support::Expect(GraphAnswers::IsObject(body), "success is an object's");
    if (GraphAnswers::HasPostId(body)) fuzz_support::Expect(GraphAnswers::IsObject(body), "an id is an object's");
    return 0;
}
