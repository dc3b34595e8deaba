// The preferences file as it lies on disk: any text reads or is refused,
// and what reads saves to a text that reads back the same.
#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::PrefsStore;
    std::map<std::string, PrefsStore::Value> entries;
    if (!PrefsStore::Parse(fuzz_support::Text(data, size), entries)) return 0;
    const std::string saved = PrefsStore::Serialize(entries);
    std::map<std::string, PrefsStore::Value> again;
    fuzz_support::Expect(PrefsStore::Parse(saved, again), "a saved store reads back");
    fuzz_support::Expect(PrefsStore::Serialize(again) == saved, "a saved store reads back the same");
    return 0;
}
