// The preferences store as a start finds its folder: the input gives the
// store's file and its backup (either may be missing); the load never stops
// the game, sets aside only what it could not read, and whatever it started
// from saves to a folder that the next start reads back the same.
#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::PrefsStore;
    using fuzz_support::Expect;
    fuzz_support::Text(data, size);  // a quiet log
    FuzzedDataProvider in(data, size);
    const fs::path& dir = fuzz_support::EmptyScratchFolder();
    const bool withStore = in.ConsumeBool(), withBackup = in.ConsumeBool();
    const std::string store = in.ConsumeRandomLengthString(1 << 20);
    const std::string backup = in.ConsumeRemainingBytesAsString();
    if (withStore) std::ofstream(dir / PrefsStore::kFileName, std::ios::binary) << store;
    if (withBackup) std::ofstream(dir / PrefsStore::kBackupName, std::ios::binary) << backup;

    PrefsStore reader(dir);
    reader.LoadReadOnly();
    Expect(fs::exists(dir / PrefsStore::kFileName) == withStore, "a reader sets nothing aside");

    PrefsStore owner(dir);
    owner.Load();
    Expect(owner.Entries() == reader.Entries(), "the owner starts from what a reader reads");
    std::map<std::string, PrefsStore::Value> parsed;
    const bool storeGood = withStore && PrefsStore::Parse(store, parsed);
    Expect(fs::exists(dir / PrefsStore::kFileName) == storeGood, "only a store that cannot be read is set aside");

    owner.SetInt("fuzz", 1);
    Expect(owner.Save(), "the store saves");
    PrefsStore next(dir);
    Expect(next.Load(), "a saved store loads");
    Expect(next.Entries() == owner.Entries(), "the next start reads what was saved");
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        Expect(it->path().filename().string().find(".tmp") == std::string::npos, "no temporary file is left");
    return 0;
}
