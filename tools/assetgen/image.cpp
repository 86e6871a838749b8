// Image resampling shared by the icon and the contact sheet.
#include "image.h"

namespace assetgen {

Image Downscale(const Image& image, int factor) {
    Image out(image.width / factor, image.height / factor);
    const float weight = 1.0f / static_cast<float>(factor * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            Color sum;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) sum = sum + image.At(x * factor + i, y * factor + j);
            out.At(x, y) = sum * weight;
        }
    return out;
}

} // namespace assetgen
