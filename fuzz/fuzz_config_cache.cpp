// The config-cache tool's outside text: a version list as the shipped
// "DebugVersions" or a server's "DebugVersions.txt" holds it, a server's
// answer to "MDTM", and a download checked before it may replace a data
// file's cached copy. A list that reads saves and reads back the same; a
// read time is a date; nothing but a cached data file's own record passes.
#include "fuzz/FuzzSupport.h"
#include "devtools/debug/DebugConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::Text(data, size);
    std::vector<std::string> problems;
    if (auto list = DebugConfig::Deserialize(text, &problems)) {
        auto again = DebugConfig::Deserialize(DebugConfig::Serialize(*list));
        fuzz_support::Expect(again.has_value(), "a saved version list reads back");
        fuzz_support::Expect(again->allConfigs.size() == list->allConfigs.size(), "with all of its entries");
        for (std::size_t i = 0; i < list->allConfigs.size(); ++i) {
            fuzz_support::Expect(again->allConfigs[i].fileName == list->allConfigs[i].fileName, "the same names");
            auto a = again->allConfigs[i].lastModified, b = list->allConfigs[i].lastModified;
            a.millisecond = b.millisecond = 0;  // the stored form keeps whole seconds
            fuzz_support::Expect(a == b, "the same dates");
            (void)list->allConfigs[i].ToString();
        }
        DebugConfig config;
        config.localConfigs = *list;
        config.serverConfigs = *list;
        for (const auto& [name, pair] : config.GetAvailableConfigs())
            fuzz_support::Expect(DebugConfig::IsCachedDataFile(name), "only data files are offered");
    }
    if (auto t = DebugConfig::ReadMdtmAnswer(text)) fuzz_support::Expect(t->Valid(), "an MDTM time is a date");
    if (auto t = DebugConfig::ReadXmlDateTime(text)) fuzz_support::Expect(t->Valid(), "an XML time is a date");
    for (const char* file : {"LevelData.xml", "CarSettings0.xml", "CarStartValue_1.xml", "ShopPricesCar2.xml"})
        (void)DebugConfig::CheckDownload(file, text);
    fuzz_support::Expect(!DebugConfig::CheckDownload("../LevelData.xml", text).empty(), "a hostile name never passes");
    fuzz_support::Expect(!DebugConfig::IsCachedDataFile(text) || text.find('/') == std::string::npos,
                         "a cached file's name has no folder");
    return 0;
}
