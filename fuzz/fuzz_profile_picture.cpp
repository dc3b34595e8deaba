// A profile picture's bytes from the picture host: only a PNG or JPEG whose
// header declares at most 1024 a side is decoded, and what comes out is the
// 100x100 picture the map shows.
#include "engine/resources/PictureHeader.h"
#include "fuzz/FuzzSupport.h"
#include "services/social/FBUserScore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz_support::Text(data, size);
    const auto header = engine::PictureHeader::Read(bytes);
    std::string why;
    const auto picture = FBUserScore::DecodeProfilePicture(bytes, &why);
    if (!picture) {
        fuzz_support::Expect(!why.empty(), "a refusal says why");
        return 0;
    }
    fuzz_support::Expect(header.has_value(), "only a picture with a header decodes");
    fuzz_support::Expect(header->width <= FBUserScore::kMaxPictureSide && header->height <= FBUserScore::kMaxPictureSide,
                         "only a picture within the cap decodes");
    fuzz_support::Expect(picture->width() == FBUserScore::imgWidth && picture->height() == FBUserScore::imgHeight,
                         "a profile picture is 100x100");
    return 0;
}
