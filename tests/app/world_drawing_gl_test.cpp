// The world as the frame draws it, on a real context with the game's textures and the real arena: every
// texture it binds is opaque, so drawing it without blending gives the same picture, byte for byte.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <set>
#include <vector>

#include "app/shell.h"
#include "render/textures.h"
#include "render/gl_state.h"
#include "render/world_meshes.h"
#include "arena/arena.h"
#include "arena/terrain.h"
#include "math/random.h"
#include "platform/offscreen_gl.h"
#include "scene/scene.h"

namespace game {
namespace {

// Renders the arena into an offscreen context and reads pixels and texels back, to show that the
// static world needs no blending. SetUp prepares the GL state and textures, builds terrain and
// arena from a fixed random state, then compiles the meshes from the finished scene list. One test
// checks the alpha of each texture the triangles name; the other draws the same views with and
// without blending and compares the colours.
class WorldDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // The context is a member, so it is created before SetUp runs. A failed assertion here
        // leaves SetUp at once and the test body is skipped, so no drawing is tried without a
        // context.
        ASSERT_TRUE(gl.ok()) << gl.error();
        InitGLState();
        CopyTextureNames(GameWorld().scene.textures);
        ResizeView(kScreenWidth, kScreenHeight);
        // Must come before both builders: they draw from the same generator, so this state and
        // their order fix the arena that the hard-coded viewpoints look at.
        SetRandomState(2024);
        BuildTerrain(GameWorld().terrain);
        BuildArena();
        CompileWorldMeshes();
    }
    void TearDown() override { WorldScene().sceneList.deleteAll(); }

    // The world from an eye as the frame places the camera, with the frame's state: lit and textured.
    std::vector<unsigned char> DrawWorld(double x, double y, double z, double yaw, double pitch, bool blend) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        // OpenGL applies the last call to a vertex first: move the eye to the origin, undo the
        // yaw, then the pitch. The extra 90 degrees are needed because yaw 0 looks along +x while
        // an OpenGL camera looks along -z.
        glRotated(-pitch * kRadToDeg, 1, 0, 0);
        glRotated(yaw * kRadToDeg + 90, 0, 1, 0);
        glTranslated(-x, -y, -z);
        glEnable(GL_TEXTURE_2D);
        if (!blend) glDisable(GL_BLEND);
        const Point3D view(std::cos(yaw) * std::cos(pitch), std::sin(pitch), std::sin(yaw) * std::cos(pitch));
        DrawStaticWorld(Point3D(x, y, z), view);
        // Blending goes back on whichever way the world was drawn, so a later call with blend set
        // does not inherit the disabled state.
        glEnable(GL_BLEND);
        // Four bytes per pixel match GL_RGBA, and they keep each row a multiple of four bytes, so
        // the default pack alignment adds no padding.
        std::vector<unsigned char> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight * 4);
        glReadPixels(0, 0, kScreenWidth, kScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    OffscreenGL gl{kScreenWidth, kScreenHeight};
};

TEST_F(WorldDrawing, EveryTextureTheWorldBindsIsOpaque) {
    // A set, since many triangles share a texture and each one needs reading back only once.
    std::set<int> names;
    WorldScene().sceneList.walk([&names](Mesh*& scene) {
        scene->triangles.walk([&names](TRIANGLE& t) { names.insert(t.texture); });
    });
    ASSERT_FALSE(names.empty());
    for (int name : names) {
        SCOPED_TRACE(name);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(name));
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        ASSERT_GT(width * height, 0);
        std::vector<unsigned char> texels(static_cast<size_t>(width) * height * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        size_t seeThrough = 0;
        // Starts at 3 and steps by 4 to visit only the alpha bytes; each comparison adds 1 for a
        // texel that is not fully opaque.
        for (size_t i = 3; i < texels.size(); i += 4) seeThrough += texels[i] != 255;
        EXPECT_EQ(seeThrough, 0u);
    }
}

TEST_F(WorldDrawing, WithoutBlendingTheWorldLooksTheSame) {
    const struct {
        double x, y, z, yaw, pitch;
    } views[] = {{60, 12, 300, 5.5, -0.1}, {150, 30, 150, 0.78, -0.2}, {395, 20, 200, 3.14, 0}};
    for (const auto& v : views) {
        SCOPED_TRACE(testing::Message() << v.x << ", " << v.y << ", " << v.z);
        const std::vector<unsigned char> blended = DrawWorld(v.x, v.y, v.z, v.yaw, v.pitch, true);
        const std::vector<unsigned char> plain = DrawWorld(v.x, v.y, v.z, v.yaw, v.pitch, false);
        size_t differing = 0, drawn = 0;
        for (size_t i = 0; i < plain.size(); i += 4) {
            // Red, green and blue decide whether a pixel differs; a pixel counts once however many
            // of its channels changed.
            differing += plain[i] != blended[i] || plain[i + 1] != blended[i + 1] || plain[i + 2] != blended[i + 2];
            drawn += plain[i + 3] != 0; // the sky is cleared to alpha 0
        }
        EXPECT_EQ(differing, 0u);
        // Without this check, two equally empty pictures would pass as identical.
        EXPECT_GT(drawn, 100000u) << "the view shows the world";
    }
}

} // namespace
} // namespace game
