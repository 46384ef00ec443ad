/*
 * Gives each view test its own run, with a scene renderer registered as a service, and short
 * builders that create an object in the run's world, add one component and hand it back by
 * reference. The log is captured instead of printed. A test builds its scene first and then calls
 * frame, which asks the renderer for a picture of that world at the given size without stepping
 * the run.
 */
#pragma once
// Shared pieces of the view tests: a run with a quiet log and small scene builders.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/SceneRenderer.h"

struct ViewFixture : ::testing::Test {
    // Declaration order matters here: the log must exist before the run takes it, and the run
    // before the renderer is added to it.
    sc::Log log;
    sc::Run run{log};
    sc::SceneRenderer& renderer = run.addService(std::make_unique<sc::SceneRenderer>(run));

    ViewFixture() {
        log.setConsole(false);
        log.setCapture(true);
    }
    sc::World& world() { return run.world(); }

    sc::Camera& camera(const std::string& name, sc::Vec3 position = {}, const char* tag = nullptr) {
        sc::SceneObject& o = world().createObject(name);
        o.setPosition(position);
        // A null tag leaves the object with whatever tag it was created with.
        if (tag) o.setTag(tag);
        return o.addComponent<sc::Camera>();
    }
    sc::MeshRenderer& mesh(const std::string& name, sc::MeshPrimitive primitive,
                           sc::Ref<sc::SceneObject> parent = {}) {
        auto& m = world().createObject(name, parent).addComponent<sc::MeshRenderer>();
        m.primitive = primitive;
        return m;
    }
    sc::Canvas& canvas(const std::string& name, int order) {
        auto& c = world().createObject(name).addComponent<sc::Canvas>();
        c.sortingOrder = order;
        return c;
    }
    sc::Image& image(const std::string& name, sc::Ref<sc::SceneObject> parent, sc::WidgetRect rect,
                     sc::WidgetAnchor anchor = sc::WidgetAnchor::TopLeft) {
        auto& img = world().createObject(name, parent).addComponent<sc::Image>();
        img.anchor = anchor;
        img.rect = rect;
        return img;
    }
    sc::gfx::RenderFrame frame(int width = 1280, int height = 720) {
        return renderer.buildFrame(width, height);
    }
};
