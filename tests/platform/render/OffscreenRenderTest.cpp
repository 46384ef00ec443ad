// Draws through a real GL context made with EGL (Mesa's software renderer works) and
// reads pixels back, on desktop OpenGL 3.3 core or OpenGL ES 3.0 (testsupport/OffscreenApi.h).
// Skipped where no such EGL context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/StaticGeometry.h"
#include "testsupport/OffscreenApi.h"

namespace sc::gfx {
namespace {

constexpr int kWidth = 160, kHeight = 120;

Mat4 placed(float x, float y, float z, float sx = 1, float sy = 1, float sz = 1) {
    return {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, x, y, z, 1};
}

// A frame with nothing but a flat clear colour: no sky, no fog, light from behind the
// camera at the origin (which looks along +z).
RenderFrame emptyFrame() {
    RenderFrame f;
    f.sky.enabled = false;
    f.camera.clearColour = {0, 0, 0, 1};
    f.ambient = {0.1f, 0.1f, 0.1f, 1};
    f.light.direction = {0, 0, 1};
    f.light.shadows = false;
    return f;
}

class OffscreenRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Keep Mesa's shader cache out of the home directory.
        auto dir = std::filesystem::temp_directory_path() / "sc_render_tests";
        std::filesystem::create_directories(dir);
        setenv("XDG_CACHE_HOME", dir.c_str(), 1);
        setenv("MESA_SHADER_CACHE_DIR", dir.c_str(), 1);
    }

    void SetUp() override {
        std::string error;
        context_ = OffscreenContext::create(kWidth, kHeight, error, testsupport::offscreenApi());
        if (!context_) GTEST_SKIP() << "no offscreen OpenGL: " << error;
        log_.setConsole(false);
        log_.setCapture(true);
        renderer_ = Renderer::create(log_, error);
        ASSERT_NE(renderer_, nullptr) << error;
    }

    std::array<unsigned char, 4> drawAndRead(const RenderFrame& frame, int x, int y) {
        context_->makeCurrent();
        renderer_->draw(frame, kWidth, kHeight);
        return context_->pixel(x, y);
    }

    // Every `step`-th pixel each way, row by row.
    std::vector<std::array<unsigned char, 4>> drawAndSample(const RenderFrame& frame, int step) {
        std::vector<std::array<unsigned char, 4>> out;
        context_->makeCurrent();
        renderer_->draw(frame, kWidth, kHeight);
        for (int y = 0; y < kHeight; y += step)
            for (int x = 0; x < kWidth; x += step) out.push_back(context_->pixel(x, y));
        return out;
    }

    Log log_;
    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(OffscreenRenderTest, RedBoxInFrontOfTheCameraFillsTheCentre) {
    RenderFrame f = emptyFrame();
    f.meshes.push_back({.kind = PrimitiveKind::Box, .model = placed(0, 0, 5), .colour = {1, 0, 0, 1}});
    auto centre = drawAndRead(f, kWidth / 2, kHeight / 2);
    // The face towards the camera is fully lit; a culling or winding fault would show
    // the far inside faces, lit by ambient only.
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 30);
    EXPECT_LT(centre[2], 30);
    auto corner = drawAndRead(f, 2, 2);
    EXPECT_LT(corner[0], 10) << "the box is small on screen; the corner shows the clear colour";
}

TEST_F(OffscreenRenderTest, BoxBehindTheCameraIsNotDrawn) {
    RenderFrame f = emptyFrame();
    f.meshes.push_back({.kind = PrimitiveKind::Box, .model = placed(0, 0, -5), .colour = {1, 0, 0, 1}});
    EXPECT_LT(drawAndRead(f, kWidth / 2, kHeight / 2)[0], 10);
}

// Both mesh programs: the default one, and the lowest level's per-vertex one.
TEST_F(OffscreenRenderTest, ObjectsOnPlusXAppearOnTheRightAndLightFromPlusXLightsTheirRight) {
    RenderFrame f = emptyFrame();
    f.light.direction = {-1, 0, 0}; // travels towards -x: comes from +x
    f.meshes.push_back(
        {.kind = PrimitiveKind::Sphere, .model = placed(0, 0, 4, 2, 2, 2), .colour = {1, 1, 1, 1}});
    f.meshes.push_back(
        {.kind = PrimitiveKind::Box, .model = placed(2.5f, 0, 4, 0.5f, 0.5f, 0.5f), .colour = {0, 0, 1, 1}});
    for (int level : {5, 0}) {
        f.qualityLevel = level;
        auto right = drawAndRead(f, kWidth / 2 + 18, kHeight / 2);
        auto left = drawAndRead(f, kWidth / 2 - 18, kHeight / 2);
        EXPECT_GT(right[0], left[0] + 80) << "the sphere's +x side faces the light, quality " << level;
        auto marker = drawAndRead(f, kWidth / 2 + 65, kHeight / 2);
        EXPECT_GT(marker[2], 10) << "quality " << level;
        EXPECT_LT(marker[0], 10) << "the blue box at +x is drawn right of the sphere, quality " << level;
    }
}

TEST_F(OffscreenRenderTest, FogTurnsDistantSurfacesIntoTheFogColour) {
    RenderFrame f = emptyFrame();
    f.meshes.push_back(
        {.kind = PrimitiveKind::Box, .model = placed(0, 0, 60, 20, 20, 1), .colour = {1, 0, 0, 1}});
    for (int level : {5, 0}) {
        f.qualityLevel = level;
        f.fog = {.enabled = true, .colour = {0, 1, 0, 1}, .start = 10, .end = 40};
        auto fogged = drawAndRead(f, kWidth / 2, kHeight / 2);
        EXPECT_LT(fogged[0], 10) << "quality " << level;
        EXPECT_GT(fogged[1], 245) << "quality " << level;
        f.fog.end = 200; // now about a quarter of the way into the fog
        auto partly = drawAndRead(f, kWidth / 2, kHeight / 2);
        EXPECT_GT(partly[0], 150) << "quality " << level;
        EXPECT_GT(partly[1], 30) << "quality " << level;
        EXPECT_LT(partly[1], 100) << "quality " << level;
    }
}

TEST_F(OffscreenRenderTest, ShadowsFollowTheQualityLevelAndTheLightsShadowMode) {
    // The camera looks straight down at a white ground; a slab above the camera (so out
    // of its view) stands between the ground and a light shining straight down.
    RenderFrame f = emptyFrame();
    f.camera.position = {0, 10, 0};
    f.camera.rotation = {0.7071068f, 0, 0, 0.7071068f}; // 90 degrees about x: looking down
    f.light = {.direction = {0, -1, 0}, .shadows = true, .shadowDistance = 30};
    f.meshes.push_back(
        {.kind = PrimitiveKind::Plane, .model = placed(0, 0, 0, 3, 1, 3), .colour = {1, 1, 1, 1}});
    f.meshes.push_back(
        {.kind = PrimitiveKind::Box, .model = placed(0, 12, 0, 4, 0.2f, 4), .colour = {1, 1, 1, 1}});
    auto ground = [&](int level, bool shadows) {
        f.qualityLevel = level;
        f.light.shadows = shadows;
        return drawAndRead(f, kWidth / 2, kHeight / 2)[0];
    };
    EXPECT_GT(ground(0, true), 200) << "quality 0 has no shadows";
    EXPECT_GT(ground(1, true), 200) << "quality 1 has no shadows";
    EXPECT_EQ(renderer_->lastStats().shadowMapSize, 0);
    for (int level : {2, 3, 4, 5}) {
        EXPECT_LT(ground(level, true), 60) << "quality " << level;
        EXPECT_EQ(renderer_->lastStats().shadowMapSize, Renderer::quality(level).staticMapSize);
    }
    EXPECT_GT(ground(5, false), 200) << "the light's shadow mode is off";
    // Ground beyond the slab's shadow stays lit with shadows on.
    f.qualityLevel = 5;
    f.light.shadows = true;
    EXPECT_GT(drawAndRead(f, 3, 3)[0], 200);
}

// The camera looks down at a white ground under a light shining straight down; a slab
// above the camera (out of its view) shadows the centre of the picture.
RenderFrame groundUnderSlab() {
    RenderFrame f = emptyFrame();
    f.camera.position = {0, 10, 0};
    f.camera.rotation = {0.7071068f, 0, 0, 0.7071068f};
    f.light = {.direction = {0, -1, 0}, .shadows = true, .shadowDistance = 30};
    f.meshes.push_back(
        {.kind = PrimitiveKind::Plane, .model = placed(0, 0, 0, 3, 1, 3), .colour = {1, 1, 1, 1}});
    f.meshes.push_back(
        {.kind = PrimitiveKind::Box, .model = placed(0, 12, 0, 4, 0.2f, 4), .colour = {1, 1, 1, 1}});
    return f;
}

// Every path of a frame (shadow maps, fog, the sky, 3D text, canvases with text and
// images, the scaled scene stretched) through the context asked for, without a GL error:
// a call or an enum the context lacks raises one.
TEST_F(OffscreenRenderTest, ContextIsTheKindAskedAndEveryPathOfAFrameRaisesNoGlError) {
    const bool es = testsupport::offscreenApi() == OffscreenContext::Api::Gles30;
    EXPECT_EQ(epoxy_is_desktop_gl() == 0, es);
    EXPECT_EQ(GlProgram::currentDialect(), es ? ShaderDialect::Es300 : ShaderDialect::Desktop330);
    EXPECT_EQ(std::string_view(GlProgram::header(GlProgram::currentDialect())).substr(0, 12),
              es ? "#version 300" : "#version 330");
    RenderFrame f = groundUnderSlab();
    f.sky.enabled = true;
    f.fog = {.enabled = true, .colour = {0, 1, 0, 1}, .start = 10, .end = 200};
    f.meshes.push_back({.kind = PrimitiveKind::Box,
                        .model = placed(1, 1, 0, 0.5f, 0.5f, 0.5f),
                        .colour = {1, 0, 0, 0.5f}, // blended, after the opaque meshes
                        .moving = true});
    f.texts.push_back({.text = "Hi", .model = placed(0, 5, 0)});
    f.canvases = {{.items = {{.rect = {0, 0, 80, 20}, .look = UiText{.text = "Level 1", .size = 16}},
                             {.rect = {0, 40, 20, 20}, .look = UiImage{.colour = {0, 0, 1, 1}}}}}};
    while (glGetError() != GL_NO_ERROR) {
    }
    for (int level : {5, 2, 0}) {
        f.qualityLevel = level;
        drawAndRead(f, 1, 1);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "quality " << level;
    }
}

TEST_F(OffscreenRenderTest, StaticShadowMapIsRedrawnOnlyWhenItsCastersChange) {
    RenderFrame f = groundUnderSlab();
    EXPECT_LT(drawAndRead(f, kWidth / 2, kHeight / 2)[0], 60);
    const int draws = renderer_->lastStats().staticShadowDraws;
    f.meshes[0].colour = {1, 1, 0.9f, 1}; // a receiver's colour: the picture changes, the map does not
    EXPECT_LT(drawAndRead(f, kWidth / 2, kHeight / 2)[0], 60);
    EXPECT_FALSE(renderer_->lastStats().reusedScene);
    EXPECT_EQ(renderer_->lastStats().staticShadowDraws, draws);
    // The slab moves aside: the static map is redrawn and the centre is lit.
    f.meshes[1].model[12] = 9;
    EXPECT_GT(drawAndRead(f, kWidth / 2, kHeight / 2)[0], 200);
    EXPECT_EQ(renderer_->lastStats().staticShadowDraws, draws + 1);
    // Marked moving, it casts into the moving map, redrawn every frame: back over the
    // centre it shadows again without touching the static map (which no longer holds it).
    f.meshes[1].moving = true;
    f.meshes[1].model[12] = 0;
    EXPECT_LT(drawAndRead(f, kWidth / 2, kHeight / 2)[0], 60);
    EXPECT_EQ(renderer_->lastStats().staticShadowDraws, draws + 2) << "once, as the slab left the static map";
    f.meshes[1].model[12] = 0.5f;
    EXPECT_LT(drawAndRead(f, kWidth / 2, kHeight / 2)[0], 60);
    EXPECT_EQ(renderer_->lastStats().staticShadowDraws, draws + 2);
}

// The ground is drawn with the moving map's lookup only inside the screen box where the
// moving casters' shadows can fall; the picture must be the one drawn with it everywhere
// (a second mover far behind the camera makes that box unbounded, so the whole ground
// takes the lookup).
TEST_F(OffscreenRenderTest, GroundTakesMovingShadowsOnlyWhereTheyCanFallWithTheSamePicture) {
    RenderFrame f = emptyFrame();
    f.camera.position = {0, 20, 0};
    f.camera.rotation = {0.7071068f, 0, 0, 0.7071068f}; // looking down
    f.light = {.direction = {1, -1.5f, 0.3f}, .shadows = true, .shadowDistance = 40};
    f.meshes = {{.kind = PrimitiveKind::Plane, .model = placed(0, 0, 0, 4, 1, 4), .colour = {1, 1, 1, 1}},
                {.kind = PrimitiveKind::Box,
                 .model = placed(-3, 4, 1, 2, 1, 2),
                 .colour = {1, 1, 1, 1},
                 .moving = true}};
    auto picture = [&](const RenderFrame& frame) { return drawAndSample(frame, 2); };
    const auto split = picture(f);
    ASSERT_TRUE(renderer_->lastStats().groundSplit);
    const auto dark = std::count_if(split.begin(), split.end(), [](const auto& p) { return p[0] < 60; });
    EXPECT_GT(dark, 20) << "the mover's shadow is on the ground";
    // A mover behind the camera adds nothing to the box, so the split holds; a wide one
    // under the ground, hidden and shadowing nothing, leaves the whole screen to the
    // moving map. Either way the picture is the same.
    struct Case {
        const char* name;
        Mat4 model;
        bool split;
    };
    for (const Case& c : {Case{"behind the camera", placed(0, 30, 0, 1, 1, 1), true},
                          Case{"under the whole view", placed(0, -5, 0, 60, 1, 60), false}}) {
        SCOPED_TRACE(c.name);
        RenderFrame more = f;
        more.meshes.push_back(
            {.kind = PrimitiveKind::Box, .model = c.model, .colour = {1, 1, 1, 1}, .moving = true});
        const auto other = picture(more);
        EXPECT_EQ(renderer_->lastStats().groundSplit, c.split);
        int differing = 0;
        for (std::size_t i = 0; i < split.size(); ++i)
            if (std::abs(split[i][0] - other[i][0]) > 8) ++differing;
        EXPECT_EQ(differing, 0);
    }
}

// What stands on the ground (instanced or merged) takes the moving map's lookup only
// where the moving casters' shadows can fall: a mover's shadow still lands on the still
// table under it, in both forms, while the box and the cell far away skip the lookup.
TEST_F(OffscreenRenderTest, MovingShadowsFallOnWhatStandsUnderTheMoversAndSkipTheRest) {
    RenderFrame f = emptyFrame();
    f.camera.position = {0, 20, 0};
    f.camera.rotation = {0.7071068f, 0, 0, 0.7071068f}; // looking down
    f.light = {.direction = {0.6f, -1, 0.3f}, .shadows = true, .shadowDistance = 40};
    const MeshInstance table{
        .kind = PrimitiveKind::Box, .model = placed(-3, 1, 1, 5, 2, 5), .colour = {1, 1, 1, 1}};
    const MeshInstance farBox{
        .kind = PrimitiveKind::Box, .model = placed(6, 0.5f, -5, 1, 1, 1), .colour = {1, 1, 1, 1}};
    f.meshes = {{.kind = PrimitiveKind::Plane, .model = placed(0, 0, 0, 4, 1, 4), .colour = {1, 1, 1, 1}}};
    const MeshInstance mover{.kind = PrimitiveKind::Sphere,
                             .model = placed(-3, 5, 1, 1.5f, 1.5f, 1.5f),
                             .colour = {1, 1, 1, 1},
                             .moving = true};
    const auto dark = [&](const RenderFrame& frame) {
        const auto picture = drawAndSample(frame, 1);
        return std::count_if(picture.begin(), picture.end(), [](const auto& p) { return p[0] < 60; });
    };
    for (bool merged : {false, true}) {
        SCOPED_TRACE(merged ? "merged" : "instanced");
        RenderFrame still = f;
        if (merged)
            still.staticGeometry = std::make_shared<StaticGeometry>(StaticGeometry::build({table, farBox}));
        else
            still.meshes.insert(still.meshes.end(), {table, farBox});
        // The same sphere casting no shadow, for the pixels that are dark without it.
        RenderFrame shadowless = still, moved = still;
        shadowless.meshes.push_back(mover);
        shadowless.meshes.back().castShadows = false;
        moved.meshes.push_back(mover);
        const auto before = dark(shadowless);
        const auto after = dark(moved);
        EXPECT_GT(after - before, 30) << "the mover's shadow is on the table";
        // The table and the sphere itself take the lookup; the far box does not.
        EXPECT_EQ(renderer_->lastStats().movingReceivers, 2);
    }
}

// The moving map is drawn anew each frame and sampled from a copy: the shadow follows
// its mover from one frame to the next, and the pixels it darkens are those of that
// frame's pose alone.
TEST_F(OffscreenRenderTest, AMovingShadowFollowsItsMoverFromFrameToFrame) {
    RenderFrame f = emptyFrame();
    f.camera.position = {0, 20, 0};
    f.camera.rotation = {0.7071068f, 0, 0, 0.7071068f}; // looking down
    f.light = {.direction = {0.6f, -1, 0}, .shadows = true, .shadowDistance = 40};
    f.meshes = {{.kind = PrimitiveKind::Plane, .model = placed(0, 0, 0, 4, 1, 4), .colour = {1, 1, 1, 1}}};
    // Ahead of the camera's middle and behind it, the shadow falling to one side alike.
    const auto at = [&](float z, bool casts) {
        RenderFrame frame = f;
        frame.meshes.push_back({.kind = PrimitiveKind::Sphere,
                                .model = placed(0, 3, z, 2, 2, 2),
                                .colour = {1, 1, 1, 1},
                                .castShadows = casts,
                                .moving = true});
        return frame;
    };
    // Pixels dark with the mover casting and lit with it casting nothing, as the mean of
    // their rows and their count.
    const auto shadow = [&](float z) {
        const auto lit = drawAndSample(at(z, false), 1);
        const auto cast = drawAndSample(at(z, true), 1);
        double sum = 0;
        int count = 0;
        for (std::size_t i = 0; i < cast.size(); ++i)
            if (cast[i][0] < 60 && lit[i][0] >= 60) sum += static_cast<double>(i / kWidth), ++count;
        return std::pair{count > 0 ? sum / count : -1.0, count};
    };
    const auto [near, nearCount] = shadow(-5);
    const auto [far, farCount] = shadow(5);
    const auto [again, againCount] = shadow(-5);
    // About 90 pixels each: a map read before it was drawn darkens the whole box the
    // mover's shadows can fall in.
    EXPECT_GT(nearCount, 30);
    EXPECT_LT(nearCount, 200);
    EXPECT_GT(farCount, 30);
    EXPECT_LT(farCount, 200);
    EXPECT_GT(std::abs(far - near), kHeight / 4.0) << "the shadow moved with its mover";
    EXPECT_NEAR(again, near, 2.0);
    EXPECT_NEAR(againCount, nearCount, 3);
}

// The sun shows where the light comes from, disc and glow, drawn over the dome only in
// the screen box around it; out of view it costs no pass.
TEST_F(OffscreenRenderTest, SunShowsWhereTheLightComesFromWithItsGlow) {
    RenderFrame f = emptyFrame();
    f.sky = {.enabled = true, .zenith = {0.2f, 0.3f, 0.6f, 1}, .horizon = {0.4f, 0.5f, 0.7f, 1}};
    f.light.direction = {0, -0.1f, -1}; // from ahead, about 6 degrees above the horizon
    // Rows from the top: the sun's lies 10 pixels above the middle one, and 9 pixels
    // across are about 5 degrees there.
    const int row = kHeight / 2 - 10;
    const auto sun = drawAndRead(f, kWidth / 2, row);
    EXPECT_TRUE(renderer_->lastStats().sunDrawn);
    EXPECT_GT(sun[0], 250);
    EXPECT_GT(sun[1], 240);
    const auto glow = context_->pixel(kWidth / 2 + 9, row), sky = context_->pixel(kWidth / 2 + 36, row);
    EXPECT_GT(glow[0], sky[0] + 40) << "the glow around the disc";
    f.light.direction = {0, -0.1f, 1}; // from behind the camera
    drawAndRead(f, 0, 0);
    EXPECT_FALSE(renderer_->lastStats().sunDrawn);
}

// The sky's bands under the horizon are left out only where a flat layer hides them
// from every view ray. Looking level over a ground, the rows just under the horizon (the
// sky's gradient there is never its ground colour, which the clear paints) must show
// the ground or the sky, never the clear colour (magenta here) through a gap.
TEST_F(OffscreenRenderTest, SkyUnderTheHorizonIsLeftOutOnlyWhereTheGroundHidesIt) {
    RenderFrame f = emptyFrame();
    f.sky = {.enabled = true, .zenith = {0, 0, 1, 1}, .horizon = {1, 1, 1, 1}, .ground = {1, 0, 1, 1}};
    f.camera.position = {0, 2, 0};
    f.camera.farPlane = 60;
    struct Case {
        const char* what;
        float groundSize, cameraX;
        int hidden;
    } cases[] = {
        {"the far plane first, 1.9 degrees down", 2000, 0, 3},
        {"the ground's edge first, 30 m away: 3.8 degrees down", 60, 0, 2},
        {"a metre from the edge", 2000, 999, 0},
        {"outside the ground", 2000, 1500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.camera.position.x = c.cameraX;
        f.meshes = {{.kind = PrimitiveKind::Plane,
                     .model = placed(0, 0, 0, c.groundSize / 10, 1, c.groundSize / 10),
                     .colour = {0, 1, 0, 1}}};
        context_->makeCurrent();
        renderer_->draw(f, kWidth, kHeight);
        EXPECT_EQ(renderer_->lastStats().skyBandsHidden, c.hidden);
        int gaps = 0;
        // From the horizon (the middle row, pixel rows counted from the top) to about
        // ten degrees under it.
        for (int y = kHeight / 2; y < kHeight / 2 + kHeight / 7; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const auto p = context_->pixel(x, y);
                if (p[0] > 250 && p[1] < 5 && p[2] > 250) ++gaps;
            }
        EXPECT_EQ(gaps, 0);
    }
}

TEST_F(OffscreenRenderTest, MergedStillMeshesLookAsTheyDoDrawnOneByOne) {
    // Looking down at a ground under a light from straight above: boxes of two colours,
    // one of them mirrored (its faces wind the other way), a cylinder, and a slab above
    // the camera whose shadow falls across them. Merged, the same picture must come out:
    // world-space vertices, windings, colours and the shadow they cast. (Merged spheres
    // this size are faceted on purpose, so none is here.)
    RenderFrame f = groundUnderSlab();
    f.meshes[1].model = placed(-3, 12, 0, 3, 0.2f, 12); // the slab covers the left column
    Mat4 mirrored = placed(3, 1, -3, 2.5f, 2, 2.5f);
    mirrored[0] = -2.5f;
    const std::vector<MeshInstance> still = {
        {.kind = PrimitiveKind::Box, .model = placed(-3, 1, 3, 2.5f, 2, 2.5f), .colour = {1, 0, 0, 1}},
        {.kind = PrimitiveKind::Box, .model = mirrored, .colour = {0, 0, 1, 1}},
        {.kind = PrimitiveKind::Cylinder, .model = placed(3, 1, 3, 2.5f, 1, 2.5f), .colour = {0, 1, 0, 1}},
        {.kind = PrimitiveKind::Box,
         .model = placed(-3, 1, -3, 2.5f, 2, 2.5f),
         .colour = {1, 1, 0, 1},
         .castShadows = false}};
    auto picture = [&](const RenderFrame& frame) { return drawAndSample(frame, 4); };
    RenderFrame apart = f;
    apart.meshes.insert(apart.meshes.end(), still.begin(), still.end());
    const auto expected = picture(apart);
    RenderFrame merged = f;
    merged.staticGeometry = std::make_shared<StaticGeometry>(StaticGeometry::build(still));
    const auto got = picture(merged);
    EXPECT_EQ(renderer_->lastStats().staticCells, 4) << "the meshes straddle the corner of four cells";
    std::size_t onMeshes = 0, differ = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (expected[i][0] != expected[i][1] || expected[i][1] != expected[i][2]) ++onMeshes;
        for (int c = 0; c < 3; ++c)
            if (std::abs(got[i][c] - expected[i][c]) > 6) {
                ++differ;
                break;
            }
    }
    EXPECT_GE(onMeshes, 200u) << "the meshes fill part of the picture";
    // Edges may fall a pixel apart (the vertices are transformed in another order).
    EXPECT_LE(differ, got.size() / 200) << "of " << got.size() << " samples";
    // A merged caster moves the shadow: the static map follows the geometry's version.
    const int draws = renderer_->lastStats().staticShadowDraws;
    EXPECT_GT(context_->pixel(kWidth / 2, kHeight / 2)[0], 200) << "the ground between them is lit";
    std::vector<MeshInstance> raised = still;
    raised.push_back(
        {.kind = PrimitiveKind::Box, .model = placed(0, 11, 0, 1.5f, 0.2f, 1.5f), .colour = {1, 1, 1, 1}});
    merged.staticGeometry = std::make_shared<StaticGeometry>(StaticGeometry::build(raised));
    picture(merged);
    EXPECT_EQ(renderer_->lastStats().staticShadowDraws, draws + 1);
    EXPECT_LT(context_->pixel(kWidth / 2, kHeight / 2)[0], 60) << "a merged slab above shadows it";
}

TEST_F(OffscreenRenderTest, UnchangedSceneIsReusedUnderNewCanvases) {
    RenderFrame f = groundUnderSlab();
    drawAndRead(f, 1, 1);
    EXPECT_TRUE(renderer_->lastStats().drawnDirect) << "a new picture goes straight to the target";
    drawAndRead(f, 1, 1);
    EXPECT_FALSE(renderer_->lastStats().drawnDirect) << "unchanged for a second frame, it is kept aside";
    EXPECT_FALSE(renderer_->lastStats().reusedScene);
    f.canvases = {{.items = {{.rect = {0, 0, 40, 40}, .look = UiImage{.colour = {0, 0, 1, 1}}}}}};
    auto blue = drawAndRead(f, 10, 30);
    EXPECT_TRUE(renderer_->lastStats().reusedScene);
    EXPECT_GT(blue[2], 245);
    EXPECT_LT(drawAndRead(f, kWidth / 2, kHeight / 2)[0], 60) << "the reused picture keeps its shadow";
    EXPECT_GT(drawAndRead(f, 150, 110)[0], 200) << "and its lit ground";
    f.camera.position.y = 11;
    EXPECT_GT(drawAndRead(f, 150, 110)[0], 200);
    EXPECT_FALSE(renderer_->lastStats().reusedScene) << "the camera moved";
    EXPECT_FALSE(renderer_->lastStats().drawnDirect) << "after a kept picture a change is kept aside too";
    drawAndRead(f, 1, 1);
    EXPECT_TRUE(renderer_->lastStats().reusedScene)
        << "so a camera that moves now and then costs one draw a move";
    f.camera.position.y = 11.5f;
    drawAndRead(f, 1, 1);
    f.camera.position.y = 12;
    EXPECT_GT(drawAndRead(f, 150, 110)[0], 200) << "drawn straight into the target";
    EXPECT_TRUE(renderer_->lastStats().drawnDirect) << "a second change in a row";
    f.texts.push_back({.text = "Hi", .model = placed(0, 5, 0)});
    drawAndRead(f, 1, 1);
    EXPECT_FALSE(renderer_->lastStats().reusedScene) << "a 3D text appeared";
    // The buffers aside go while the picture changes and come back when it holds still.
    drawAndRead(f, 1, 1);
    EXPECT_FALSE(renderer_->lastStats().drawnDirect);
    f.canvases.clear();
    EXPECT_GT(drawAndRead(f, 150, 110)[0], 200) << "the picture kept aside again";
    EXPECT_TRUE(renderer_->lastStats().reusedScene);
    EXPECT_GT(drawAndRead(f, 10, 30)[0], 200) << "without the blue square";
    // New merged geometry (another scene's first frame) goes straight even after a kept
    // picture, which is freed first.
    f.staticGeometry = std::make_shared<StaticGeometry>(StaticGeometry::build(
        {{.kind = PrimitiveKind::Box, .model = placed(20, 0, 20), .colour = {1, 1, 1, 1}}}));
    EXPECT_GT(drawAndRead(f, 150, 110)[0], 200);
    EXPECT_TRUE(renderer_->lastStats().drawnDirect) << "new merged geometry after a kept picture";
    drawAndRead(f, 1, 1);
    EXPECT_LT(drawAndRead(f, kWidth / 2, kHeight / 2)[0], 60) << "kept aside again, with its shadow";
    EXPECT_TRUE(renderer_->lastStats().reusedScene);
}

TEST_F(OffscreenRenderTest, LowQualityLevelsDrawTheSceneSmallerAndStretchIt) {
    RenderFrame f = groundUnderSlab();
    for (int level : {0, 1, 5}) {
        f.qualityLevel = level;
        // Lit ground at the edge (no shadows below level 2, the slab's shadow is small).
        EXPECT_GT(drawAndRead(f, 2, 2)[0], 200) << "quality " << level;
        const RenderStats stats = renderer_->lastStats();
        EXPECT_EQ(stats.sceneWidth, std::lround(kWidth * Renderer::quality(level).renderScale));
        EXPECT_EQ(stats.sceneHeight, std::lround(kHeight * Renderer::quality(level).renderScale));
    }
    EXPECT_LT(Renderer::quality(0).renderScale, 1.0f);
    EXPECT_EQ(Renderer::quality(5).renderScale, 1.0f) << "the default draws at the window's resolution";
}

TEST_F(OffscreenRenderTest, NearMeshesAreCoarseOnlyAtTheLevelsThatDrawEveryMeshCoarse) {
    RenderFrame f = emptyFrame();
    f.meshes.push_back({.kind = PrimitiveKind::Sphere, .model = placed(0, 0, 3), .colour = {1, 0, 0, 1}});
    for (int level = 0; level <= 5; ++level) {
        f.qualityLevel = level;
        EXPECT_GT(drawAndRead(f, kWidth / 2, kHeight / 2)[0], 100) << "quality " << level;
        EXPECT_EQ(renderer_->lastStats().coarseMeshes, Renderer::quality(level).coarseBeyond == 0 ? 1 : 0)
            << "quality " << level;
    }
    EXPECT_EQ(Renderer::quality(0).coarseBeyond, 0.0f) << "the lowest level draws every mesh coarse";
}

TEST_F(OffscreenRenderTest, CanvasItemsAndAdsDrawOverTheScene) {
    RenderFrame f = emptyFrame();
    f.meshes.push_back(
        {.kind = PrimitiveKind::Box, .model = placed(0, 0, 2, 3, 3, 1), .colour = {1, 0, 0, 1}});
    Canvas front{.sortingOrder = 2,
                 .items = {{.rect = {0, 0, 40, 40}, .look = UiImage{.colour = {0, 0, 1, 1}}}}};
    Canvas back{.sortingOrder = 1,
                .items = {{.rect = {0, 0, 80, 80}, .look = UiImage{.colour = {0, 1, 0, 1}}}}};
    f.canvases = {front, back}; // listed out of order on purpose
    auto blue = drawAndRead(f, 10, 30);
    EXPECT_GT(blue[2], 245);
    EXPECT_LT(blue[1], 10);
    auto green = drawAndRead(f, 60, 60);
    EXPECT_GT(green[1], 245);
    // Half fill from the left: the right half shows what lies below.
    f.canvases = {
        {.items = {{.rect = {0, 0, 80, 80}, .look = UiImage{.colour = {0, 1, 0, 1}, .fillAmount = 0.5f}}}}};
    EXPECT_GT(drawAndRead(f, 20, 60)[1], 245);
    EXPECT_GT(drawAndRead(f, 60, 60)[0], 200);
    // A full-screen test ad covers everything.
    f.ads = {{.kind = AdKind::Interstitial, .label = "test"}};
    auto covered = drawAndRead(f, 60, 60);
    EXPECT_LT(covered[0], 60);
}

TEST_F(OffscreenRenderTest, ScreenshotWritesAPngOfTheFramebufferSize) {
    RenderFrame f = emptyFrame();
    f.texts.push_back({.text = "Hi", .model = placed(0, 0, 3)});
    f.canvases = {{.items = {{.rect = {0, 0, 160, 40}, .look = UiText{.text = "Level 1", .size = 24}}}}};
    context_->makeCurrent();
    renderer_->draw(f, kWidth, kHeight);
    auto path = std::filesystem::temp_directory_path() / "sc_render_tests" / "shot.png";
    std::string error;
    ASSERT_TRUE(renderer_->saveScreenshot(path.string(), error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    ASSERT_EQ(in.gcount(), 24);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ(head[3], 'G');
    auto be32 = [&](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    EXPECT_EQ(be32(16), kWidth);
    EXPECT_EQ(be32(20), kHeight);
    EXPECT_FALSE(renderer_->saveScreenshot("/nonexistent-dir/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
}

TEST_F(OffscreenRenderTest, MissingTextureIsLoggedOnceAndDrawsFlat) {
    RenderFrame f = emptyFrame();
    f.canvases = {
        {.items = {{.rect = {0, 0, 80, 80},
                    .look = UiImage{.colour = {0, 1, 0, 1}, .texturePath = "/nonexistent/sprite.png"}}}}};
    EXPECT_GT(drawAndRead(f, 40, 40)[1], 245);
    drawAndRead(f, 40, 40);
    auto warnings = log_.capturedTexts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("texture '/nonexistent/sprite.png' cannot be loaded: ", 0), 0u)
        << warnings[0];
}

} // namespace
} // namespace sc::gfx
