// The command line's value checks: any text is taken or refused, and what is
// taken reads back as a value within the flag's limits.
#include "app/FlagChecks.h"
#include "engine/net/Url.h"
#include "engine/time/WallClock.h"
#include "fuzz/FuzzSupport.h"

#include <cctype>
#include <cmath>

// Each check returns a problem text, so an empty result means the value was taken.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace checks = grumbold::FlagChecks;
    using fuzz_support::Expect;
    // Copied by size, so zero bytes inside the input reach the checks too.
    const std::string text = fuzz_support::Text(data, size);

    const bool sizeOk = checks::Size(text).empty();
    const auto screen = checks::ReadSize(text);
    Expect(sizeOk == screen.has_value(), "--size: the check and the reading agree");
    if (screen) {
        Expect(screen->first >= checks::kMinSide && screen->first <= checks::kMaxSide, "--size: a width in the limits");
        Expect(screen->second >= checks::kMinSide && screen->second <= checks::kMaxSide, "--size: a height in the limits");
    }

    const auto level = checks::ReadLevel(text);
    Expect(checks::Level(text).empty() == level.has_value(), "--level: the check and the reading agree");
    // "5:12" is the last pair that passes; "6:1" or "1:13" would stop the run.
    if (level) Expect(level->first >= 1 && level->first <= 5 && level->second >= 1 && level->second <= 12, "--level: P:L in range");

    if (checks::Clock(text).empty()) {
        engine::DateTime t;
        // Expect is a plain function, so the parse in its argument runs in every build and fills t
        // for the round trip below.
        Expect(engine::DateTime::ParseIso(text, t), "--clock: a taken date reads");
        engine::DateTime again;
        // Compared as seconds, not as text, so a date that ToIso spells differently from the input
        // still passes.
        Expect(engine::DateTime::ParseIso(t.ToIso(), again) && again.ToUnixSeconds() == t.ToUnixSeconds(),
               "--clock: a taken date writes and reads back the same");
    }

    // A position of 0 would mean an empty key; npos is also above 0, hence the second test.
    if (checks::KeyValue(text, "KEY=V").empty()) Expect(text.find('=') > 0 && text.find('=') != std::string::npos, "KEY=V: a key");
    if (auto real = checks::ReadReal(text)) Expect(std::isfinite(*real), "a number is finite");
    // The results of these three are dropped: the calls only have to return for any text.
    checks::RealIn(text, 0, 1e7);
    checks::WholeIn(text, 0, INT64_MAX);
    checks::Screenshot(text);
    if (checks::NetAddress(text).empty()) {
        // Without a '=', npos + 1 wraps to 0 and the whole text is taken as the address.
        const std::string url = text.substr(text.find('=') + 1);
        const auto sep = url.find("://");
        Expect(sep != std::string::npos && url.size() > sep + 3, "--net-address: a taken address has a host part");
        std::string scheme = url.substr(0, sep);
        // Lowered so that "HTTP" counts as http; the unsigned cast matters because tolower is
        // undefined for negative values.
        for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        Expect(scheme == "http" || scheme == "https", "--net-address: a taken address is http or https");
        for (unsigned char c : url) Expect(c > 0x20 && c < 0x7F, "--net-address: a taken address has no space, control or non-ASCII byte");
    }
    if (engine::WebAddressProblem(text).empty()) {
        Expect(text.find("://") != std::string::npos, "a web address has its scheme's separator");
        for (unsigned char c : text) Expect(c > 0x20 && c < 0x7F, "a web address has no space, control or non-ASCII byte");
    }
    return 0;
}
