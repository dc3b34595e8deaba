// The `--script` file: any text is a script or a reported bad line.
#include "engine/input/Script.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = engine::ParseScript(fuzz_support::Text(data, size));
    fuzz_support::Expect(parsed.ok() || !parsed.error.empty(), "a refused script says why");
    return 0;
}
