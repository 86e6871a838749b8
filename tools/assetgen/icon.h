// The game's icon, a ball monster in a sight: the window's 32 x 32, the desktop's sizes and a scalable SVG.
#pragma once

#include <string>

#include "image.h"

namespace assetgen {

// The desktop's icon sizes, in pixels a side (the hicolor theme's folders).
constexpr int kDesktopIconSizes[] = {48, 64, 128, 256};

// The 32 x 32 window icon: the 128 picture box-filtered down.
Image MakeIcon();
// The picture painted at `size` pixels a side, its edges smoothed over one pixel.
Image MakeIconPicture(int size);
// The same shapes and colours as an SVG document, for the scalable icon.
std::string MakeIconSvg();

} // namespace assetgen
