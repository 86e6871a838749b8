// The texture bank on a real GL context: the game's own texture files load into slots, and slot numbers
// past 14 fold back.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "render/textures.h"
#include "platform/platform.h"
#include "platform/offscreen_gl.h"
#include "scene/scene.h"

namespace game {
namespace {

GLint BoundTexture() {
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

TEST(TextureBank, LoadsEverySlotAndFoldsLargeSlotNumbers) {
    OffscreenGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    LoadTextures(); // from the data folder the tests run in

    for (int slot = 0; slot < kTextureSlots; ++slot) {
        EXPECT_NE(TextureName(slot), 0) << "slot " << slot;
        EXPECT_EQ(glIsTexture(static_cast<GLuint>(TextureName(slot))), GL_TRUE) << "slot " << slot;
    }
    BindTextureSlot(15);
    EXPECT_EQ(BoundTexture(), TextureName(0));
    BindTextureSlot(29);
    EXPECT_EQ(BoundTexture(), TextureName(14));
    BindTextureSlot(7);
    EXPECT_EQ(BoundTexture(), TextureName(7));
}

TEST(TextureBank, UploadedGlowTakesItsAlphaFromRed) {
    OffscreenGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    LoadTextures();
    BmpImage file;
    ASSERT_TRUE(PlatformReadBmp("textures\\14.bmp", file));

    BindTextureSlot(kSlotGlow);
    std::vector<unsigned char> uploaded(static_cast<size_t>(file.width) * file.height * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, uploaded.data());
    const size_t centre = (static_cast<size_t>(file.height / 2) * file.width + file.width / 2);
    EXPECT_EQ(uploaded[centre * 4], 255);
    EXPECT_EQ(uploaded[centre * 4 + 3], file.rgb[centre * 3]);
    EXPECT_GT(uploaded[centre * 4 + 3], 100) << "the glow is strong in the middle";
    EXPECT_EQ(uploaded[3], file.rgb[0]); // corner: alpha is the file's red there too
}

} // namespace
} // namespace game
