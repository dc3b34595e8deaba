// A picture from the network (an avatar): any bytes decode to a picture of a
// size the game takes, or are refused; a decoded picture encodes as a PNG
// that decodes back the same.
#include "engine/resources/Picture.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Expect;
    fuzz_support::Text(data, size);  // a quiet log
    auto picture = engine::Picture::Decode(std::vector<unsigned char>(data, data + size));
    if (!picture) return 0;
    Expect(!picture->empty(), "a decoded picture has pixels");
    Expect(picture->width() <= engine::Picture::kMaxDecodedSide && picture->height() <= engine::Picture::kMaxDecodedSide,
           "a decoded picture is within the size limit");
    auto again = engine::Picture::Decode(picture->EncodePng());
    Expect(again && again->Rgba8TopDown() == picture->Rgba8TopDown(), "its PNG decodes back the same");
    return 0;
}
