// The preferences file's entries past its checksum: the input is the
// "entries" array, wrapped in a store whose checksum matches, so the
// entry checks themselves are what the fuzzer reaches.
#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::PrefsStore;
    using Json = nlohmann::ordered_json;
    // The checksum is over the parser's compact dump, which recurses: keep
    // to depths the dump survives (the store itself refuses more than 3).
    const Json::parser_callback_t shallow = [](int depth, Json::parse_event_t, Json&) { return depth < 64; };
    auto entries = Json::parse(fuzz_support::Text(data, size), shallow, false);
    if (entries.is_discarded()) return 0;
    const std::string compact = entries.dump();
    const std::string file = "{\"format\":\"grumbold-prefs\",\"version\":1,\"checksum\":\"" +
                             PrefsStore::Checksum(compact) + "\",\"entries\":" + compact + "}";
    std::map<std::string, PrefsStore::Value> parsed;
    if (!PrefsStore::Parse(file, parsed)) return 0;
    const std::string saved = PrefsStore::Serialize(parsed);
    std::map<std::string, PrefsStore::Value> again;
    fuzz_support::Expect(PrefsStore::Parse(saved, again), "a saved store reads back");
    fuzz_support::Expect(PrefsStore::Serialize(again) == saved, "a saved store reads back the same");
    return 0;
}
