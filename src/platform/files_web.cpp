// Bitmaps in the page, decoded by the game's own decoder (files/bmp.h): the page has no SDL. Its data files
// lie in the page's memory file system, where the page writes the generated data before the game starts,
// and are opened there as on the desktop (files.cpp).
#include "files/bmp.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace game {

bool PlatformDecodeBmp(const std::uint8_t* bytes, std::size_t size, BmpImage& image) {
    std::string error;
    if (!DecodeBmp(bytes, size, kMaxBmpSide, image.width, image.height, image.rgb, error)) {
        PlatformSetLastError(error);
        return false;
    }
    return true;
}

} // namespace game
