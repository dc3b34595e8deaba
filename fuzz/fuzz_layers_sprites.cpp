// The physics layer file and a sprite catalogue description: any text reads
// or is refused, and every sprite a description names can be asked about
// and painted.
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::Text(data, size);
    std::string error;
    engine::PhysicsLayers::FromXml(text, &error);

    engine::SpriteCatalogue catalogue;
    if (!catalogue.LoadText(text, "fuzz")) return 0;
    for (const auto& name : catalogue.Names()) {
        catalogue.Info(name);
        catalogue.Paint(name, 0.02f);  // small: the drawing code runs, not the pixels
    }
    return 0;
}
