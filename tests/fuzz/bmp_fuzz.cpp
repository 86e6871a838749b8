// Fuzz target: a bitmap's header check and its decoding into the triples the textures take.
#include "fuzz_target.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::BmpImage image;
    if (!game::PlatformDecodeBmp(data, size, image)) return 0;
    fuzz::Check(image.width >= 1 && image.width <= game::kMaxBmpSide, "width within the limit");
    fuzz::Check(image.height >= 1 && image.height <= game::kMaxBmpSide, "height within the limit");
    fuzz::Check(image.rgb.size() == static_cast<std::size_t>(image.width) * image.height * 3, "every pixel there");
    // Decoded pixels cannot outnumber what the file could describe at the fewest bits a pixel taken.
    fuzz::Check(static_cast<std::size_t>(image.width) * image.height <= size * 2, "no more pixels than the file holds");
    return 0;
}
