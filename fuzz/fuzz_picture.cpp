// A picture from the network (an avatar): any bytes decode to a picture of a
// size the game takes, or are refused, without the decoder reading past them
// or going over its scans; a decoded picture of up to 1024 a side encodes as
// a PNG that decodes back the same.
#include "engine/resources/JpegDecoder.h"
#include "engine/resources/Picture.h"
#include "fuzz/FuzzSupport.h"

constexpr int kMaxRoundTripSide = 1024;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Expect;
    fuzz_support::Text(data, size);  // a quiet log
    engine::Picture::DecodeReport report;
    auto picture = engine::Picture::Decode(std::vector<unsigned char>(data, data + size), &report);
    Expect(report.bytesRead <= size, "the decoder reads only the bytes it has");
    Expect(report.scans <= engine::kMaxJpegScans + 1, "the decoder stops at the scan past its limit");
    if (!picture) {
        Expect(!report.why.empty(), "a refusal says why");
        return 0;
    }
    Expect(!picture->empty(), "a decoded picture has pixels");
    Expect(picture->width() <= engine::Picture::kMaxDecodedSide && picture->height() <= engine::Picture::kMaxDecodedSide,
           "a decoded picture is within the size limit");
    Expect(report.rowsDecoded >= picture->height(), "every row of a decoded picture was decoded");
    // The round trip goes through the same code at any size: past an
    // avatar's it would only spend the target's time on megabytes.
    if (picture->width() > kMaxRoundTripSide || picture->height() > kMaxRoundTripSide) return 0;
    auto again = engine::Picture::Decode(picture->EncodePng());
    Expect(again && again->Rgba8TopDown() == picture->Rgba8TopDown(), "its PNG decodes back the same");
    return 0;
}
