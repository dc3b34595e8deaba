// The ghost record ("<header> x y a|x y a|..."): any text is either refused
// or read into a record whose own text reads back as the same record; and
// the store reader both recorder generations replay through takes exactly
// the records the parser takes (within the frame cap), leaving the stored
// text as it was.
#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"
#include "vehicles/ghost/GhostRecord.h"
#include "vehicles/ghost/GhostTape.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

void StoredRecordReadsAsParsed(const std::string& text, const std::optional<grumbold::GhostRecord>& parsed) {
    using fuzz_support::Expect;
    static engine::PrefsStore store;  // in memory
    engine::Prefs::Install(&store);
    store.DeleteAll();
    store.SetString("1_3_2", text);
    grumbold::GhostTape tape;
    tape._recordName = "1_3_0";
    const bool replays = tape.Load();
    const bool fits = parsed && parsed->frames.size() <= grumbold::GhostTape::kMaxFrames;
    Expect(replays == fits, "the store reader takes what the parser takes, within the cap");
    if (replays) {
        Expect(tape._recordName == "1_3_2", "the level's stored record is the one replayed");
        Expect(tape.replay == parsed->frames && tape.i == 0, "the replay starts at the record's first frame");
    }
    Expect(store.GetString("1_3_2") == text, "reading never changes the stored record");
    engine::Prefs::Install(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using grumbold::GhostRecord;
    const std::string text = fuzz_support::Text(data, size);
    auto record = GhostRecord::Parse(text);
    StoredRecordReadsAsParsed(text, record);
    if (!record) return 0;
    if (record->frames.empty()) std::abort();
    for (const auto& f : record->frames)
        if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(f.angle)) std::abort();
    // Written again, it keeps its header and its frames to the written precision.
    auto again = GhostRecord::Parse(record->Text());
    if (!again || again->Header() != record->Header() || again->frames.size() != record->frames.size()) std::abort();
    if (GhostRecord::Parse(again->Text()) != again) std::abort();
    return 0;
}
