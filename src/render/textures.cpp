// Loads textures\00.bmp to textures\15.bmp into slots, keying out black on the crosshair and digits
// and taking the glow's alpha from its red channel.
#include "render/textures.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace game {

namespace {

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

std::string TexturePath(int slot) {
    std::string path = "textures\\00.bmp";
    path[9] = static_cast<char>('0' + slot / 10);
    path[10] = static_cast<char>('0' + slot % 10);
    return path;
}

} // namespace

std::vector<unsigned char> ExpandTexturePixels(int slot, const BmpImage& image) {
    const size_t pixels = static_cast<size_t>(image.width) * image.height;
    std::vector<unsigned char> rgba(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        unsigned char r = image.rgb[i * 3], g = image.rgb[i * 3 + 1], b = image.rgb[i * 3 + 2];
        unsigned char a = 255;
        if (slot == kSlotCrosshair || slot == kSlotDigits) {
            a = (r == 0 && g == 0 && b == 0) ? 0 : 255; // only pure black is see-through
        } else if (slot == kSlotGlow || slot == kSlotNewArenaLine) {
            a = r; // white, as opaque as it is red
            r = g = b = 255;
        }
        rgba[i * 4] = r;
        rgba[i * 4 + 1] = g;
        rgba[i * 4 + 2] = b;
        rgba[i * 4 + 3] = a;
    }
    return rgba;
}

namespace {

// What is wrong with a slot's file, or an empty string when it was read into image.
std::string ReadSlot(int slot, BmpImage& image) {
    const std::string path = TexturePath(slot);
    if (!PlatformReadBmp(path, image)) {
        return "Cannot load texture \"" + PlatformDataPath(path) + "\": " + PlatformLastError();
    }
    if (!IsPowerOfTwo(image.width) || !IsPowerOfTwo(image.height)) {
        return "Texture \"" + PlatformDataPath(path) + "\" is " + std::to_string(image.width) + " x " +
               std::to_string(image.height) + "; its sides must be powers of two.";
    }
    return "";
}

// The texture names of the bank's slots, as OpenGL gave them; 0 for a slot with no texture.
int bankNames[kBankSlots] = {};

void Upload(int slot, const BmpImage& image) {
    const std::vector<unsigned char> rgba = ExpandTexturePixels(slot, image);
    GLuint name = 0;
    glGenTextures(1, &name);
    bankNames[slot] = static_cast<int>(name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

} // namespace

std::string LoadTextures() {
    for (int n = 0; n < kBankSlots; ++n) {
        BmpImage image;
        const std::string fault = ReadSlot(n, image);
        if (fault.empty()) {
            Upload(n, image);
        } else if (n == kSlotNewArenaLine) {
            // The game plays on without the line: the death picture alone still says the player is dead.
            bankNames[n] = 0;
            std::fprintf(stderr, "%s The death picture shows no new-arena line.\n", fault.c_str());
        } else {
            return fault;
        }
    }
    return "";
}

int TextureName(int slot) {
    return bankNames[slot];
}

void CopyTextureNames(int (&names)[kBankSlots]) {
    for (int slot = 0; slot < kBankSlots; ++slot)
        names[slot] = bankNames[slot];
}

void BindTextureSlot(int slot) {
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bankNames[slot % kTextureSlots]));
}

} // namespace game
