// A scene made in code, drawn through the real renderer on an offscreen GL context.
// Skipped where no EGL context of the kind asked (testsupport/OffscreenApi.h) can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ViewFixture.h"
#include "platform/graphics/Light.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/StaticGeometry.h"
#include "testsupport/OffscreenApi.h"

using namespace sc;

namespace {

// Renders into a small offscreen picture and checks single pixels, together with what the scene
// renderer says it merged. SetUp makes the context first, then the GL renderer that needs it, and
// attaches that to the fixture's scene renderer. Each test then places objects, makes the context
// current, runs a frame and reads pixels back. Row 0 is the top of the picture.
constexpr int kWidth = 160, kHeight = 90;

struct OffscreenSceneTest : ViewFixture {
    std::unique_ptr<gfx::OffscreenContext> context;

    void SetUp() override {
        auto dir = std::filesystem::temp_directory_path() / "sc_view_tests";
        std::filesystem::create_directories(dir);
        // Set before the context is made, so that a driver that caches shaders finds the temporary
        // folder; the 1 replaces a value already in the environment.
        setenv("XDG_CACHE_HOME", dir.c_str(), 1);
        setenv("MESA_SHADER_CACHE_DIR", dir.c_str(), 1);
        std::string error;
        context = gfx::OffscreenContext::create(kWidth, kHeight, error, testsupport::offscreenApi());
        if (!context) GTEST_SKIP() << "no offscreen OpenGL: " << error;
        auto r = gfx::Renderer::create(log, error);
        ASSERT_NE(r, nullptr) << error;
        renderer.attach(std::move(r));
        renderer.setViewport(kWidth, kHeight);
    }
    void TearDown() override {
        // TearDown runs after a skipped SetUp too, and then there is no context. Otherwise it must
        // be current while the renderer lets go of its GL objects.
        if (context) context->makeCurrent();
        // The context belongs to this struct and is destroyed before the base fixture's members,
        // so the renderer has to be detached here, while its context still exists.
        renderer.detach();
    }
};

TEST_F(OffscreenSceneTest, AFrameOfTheRunDrawsItsMeshesAndCanvasesOnScreen) {
    camera("Eye");
    world().createObject("Sun").addComponent<Light>(); // shining along +z, from behind the eye
    MeshRenderer& box = mesh("Box", MeshPrimitive::Box);
    box.object().setPosition({0, 0, 5});
    box.color = {1, 0, 0, 1};
    Canvas& hud = canvas("Hud", 0);
    image("Corner", hud.objectRef(), {0, 0, 256, 144}).color = {0, 0, 1, 1}; // a fifth of the width

    context->makeCurrent();
    run.frame(); // step 7 draws
    auto centre = context->pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre[0], 150);
    EXPECT_LT(centre[1], 60);
    // A fifth of 160 is 32 pixels, so column 3 lies well inside the blue image.
    auto corner = context->pixel(3, 3);
    EXPECT_LT(corner[0], 30);
    EXPECT_GT(corner[2], 200);
    // Column 80 is clear of the 32 pixel wide image, so the blue found here is the sky's.
    auto beside = context->pixel(kWidth / 2, 5); // the sky above the box
    EXPECT_GT(beside[2], beside[0]);
    // With a renderer attached the still box is merged, and drawn from the merge.
    EXPECT_TRUE(renderer.lastFrame().meshes.empty());
    ASSERT_NE(renderer.staticGeometry(), nullptr);
    EXPECT_EQ(renderer.staticGeometry()->meshCount(), 1);
}

TEST_F(OffscreenSceneTest, MergedMeshesOnlyOnTheGpuAreMergedAgainForANewRenderer) {
    Camera& eye = camera("Eye");
    world().createObject("Sun").addComponent<Light>();
    MeshRenderer& box = mesh("Box", MeshPrimitive::Box);
    box.object().setPosition({0, 0, 5});
    box.color = {1, 0, 0, 1};
    auto red = [&] {
        auto centre = context->pixel(kWidth / 2, kHeight / 2);
        return centre[0] > 150 && centre[1] < 60;
    };
    context->makeCurrent();
    run.frame();
    ASSERT_NE(renderer.staticGeometry(), nullptr);
    EXPECT_TRUE(renderer.staticGeometry()->trianglesReleased()) << "uploaded, the CPU copy went";
    EXPECT_GT(renderer.staticGeometry()->triangleCount(), 0u) << "the counts stay";
    const std::uint64_t first = renderer.staticGeometry()->version();
    // The step aside is small enough that the middle of the picture still shows the box, as red()
    // needs.
    eye.object().setPosition({0.2f, 0, 0});
    run.frame();
    EXPECT_TRUE(red()) << "a new picture from the cells on the GPU";

    std::string error;
    // The merged triangles now exist only on the old renderer's side, so dropping it forces the
    // merge to be built again from the meshes.
    renderer.detach();
    auto again = gfx::Renderer::create(log, error);
    ASSERT_NE(again, nullptr) << error;
    renderer.attach(std::move(again));
    eye.object().setPosition({});
    run.frame();
    ASSERT_NE(renderer.staticGeometry(), nullptr);
    EXPECT_NE(renderer.staticGeometry()->version(), first) << "merged anew";
    EXPECT_TRUE(red()) << "the new renderer draws the merged box";
    EXPECT_TRUE(renderer.lastFrame().meshes.empty());
}

} // namespace
