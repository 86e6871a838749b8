// The contact sheet: every texture slot on one picture, numbered, for looking at them side by side.
#pragma once

#include <vector>

#include "image.h"

namespace assetgen {

Image MakeContactSheet(const std::vector<Image>& textures);

} // namespace assetgen
