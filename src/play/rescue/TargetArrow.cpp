/*
 * Places an edge-of-screen arrow by picking the nearest marker, projecting it through the main
 * camera and running a line from the screen's centre to a box. Each frame starts afresh from the
 * scene, and each early exit after the arrow check goes through hide, so an old arrow does not
 * linger. The direction (dx, dy) found midway feeds both the position and the sprite.
 */
#include "play/rescue/TargetArrow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/navigation/RadarMarker.h"
#include "platform/ui/Camera.h"
#include "platform/ui/UiLayout.h"

template <> void sc::registerType<TargetArrow>() { sc::addType<TargetArrow>("TargetArrow"); }

void TargetArrow::describe(sc::Fields<TargetArrow>& f) {
    f.field("radar", &TargetArrow::radar)
        .field("arrow", &TargetArrow::arrow)
        .field("distanceText", &TargetArrow::distanceText)
        .field("sprites", &TargetArrow::sprites)
        .field("hideWhile", &TargetArrow::hideWhile)
        .field("targetHeight", &TargetArrow::targetHeight)
        .field("edgeLeft", &TargetArrow::edgeLeft)
        .field("edgeTop", &TargetArrow::edgeTop)
        .field("edgeRight", &TargetArrow::edgeRight)
        .field("edgeBottom", &TargetArrow::edgeBottom)
        .field("sideBottom", &TargetArrow::sideBottom)
        .field("bottomLeft", &TargetArrow::bottomLeft)
        .field("bottomRight", &TargetArrow::bottomRight);
}

void TargetArrow::hide() {
    if (arrow && arrow->object().activeSelf()) arrow->object().setActive(false);
}

void TargetArrow::onFrame() {
    if (!arrow) return;
    for (const sc::Ref<sc::SceneObject>& panel : hideWhile)
        if (panel && panel->activeInHierarchy()) return hide();
    const sc::SceneObject* player = radar ? radar->player.get() : nullptr;
    const sc::Camera* camera = sc::mainCamera(world());
    if (!player || !camera) return hide();

    // The nearest marker the radar would draw, however far.
    const sc::SceneObject* target = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (sc::RadarMarker* m : world().findAll<sc::RadarMarker>()) {
        if (!m->show || !m->enabled()) continue;
        sc::Vec3 d = m->object().position() - player->position();
        // Height is dropped, so both the choice of target and the distance shown are measured over
        // the ground.
        d.y = 0;
        if (d.length() < nearest) nearest = d.length(), target = &m->object();
    }
    if (!target) return hide();

    // The target in the camera's frame: x right, y up, z ahead.
    const sc::SceneObject& eye = camera->object();
    const sc::Vec3 p =
        eye.rotation().inverse() * (target->position() + sc::Vec3::up() * targetHeight - eye.position());
    // Half the vertical view angle as a slope: a point at depth z is on the view's top or bottom
    // edge when its height is z * tanV.
    const float tanV = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float tanH = tanV * sc::UiLayout::referenceWidth / sc::UiLayout::referenceHeight;
    // Towards the target from the screen's centre, in reference pixels (y down).
    float dx, dy;
    if (p.z > 0.1f) {
        const float u = p.x / (p.z * tanH), v = p.y / (p.z * tanV);
        // u and v run from -1 to 1 across the view, so the target is on screen only when both lie
        // within that range.
        if (std::abs(u) <= 1 && std::abs(v) <= 1) return hide();
        dx = u * sc::UiLayout::referenceWidth / 2, dy = -v * sc::UiLayout::referenceHeight / 2;
    } else {
        // Dividing by a depth near or below zero would blow up or mirror the point. Instead the
        // line runs down the screen, leaning by the sideways share: x 10, z -10 gives dx of about
        // 0.5.
        dx = p.x / (std::abs(p.x) + std::abs(p.z) + 1e-3f), dy = 1;
    }
    const float cx = sc::UiLayout::referenceWidth / 2, cy = sc::UiLayout::referenceHeight / 2;
    const float reachX = dx > 0 ? edgeRight - cx : cx - edgeLeft;
    const float reachY = dy > 0 ? edgeBottom - cy : cy - edgeTop;
    // The smaller scale reaches the box first; a component near zero is left out to avoid dividing
    // by it. With a centre of (640, 360) and the default box, dx 1280 and dy -360 give min(0.45,
    // 0.33), so the arrow meets the top edge at x 1067.
    const float t =
        std::min(std::abs(dx) > 1e-6f ? reachX / std::abs(dx) : std::numeric_limits<float>::max(),
                 std::abs(dy) > 1e-6f ? reachY / std::abs(dy) : std::numeric_limits<float>::max());
    float x = cx + dx * t, y = cy + dy * t;
    // On a side edge the arrow is lifted to sideBottom; on the bottom edge it slides between the
    // corners, so with the defaults x 785 becomes 760.
    if (y > sideBottom) { // a bottom corner, where the controls are
        if (x <= edgeLeft + 0.5f || x >= edgeRight - 0.5f)
            y = sideBottom;
        else
            x = std::clamp(x, bottomLeft, bottomRight);
    }
    arrow->rect.x = x - cx;
    arrow->rect.y = y - cy;
    if (!sprites.empty()) {
        const float turn = std::atan2(dx, -dy) / (2 * 3.14159265f); // 0 up, clockwise, -0.5..0.5
        const int n = int(sprites.size());
        // The second modulo brings negative turns into range: with eight sprites, left is -0.25,
        // rounds to -2 and picks sprite 6.
        arrow->sprite = sprites[size_t(((int(std::lround(turn * float(n))) % n) + n) % n)];
    }
    if (distanceText) distanceText->text = std::to_string(int(std::lround(nearest))) + " m";
    if (!arrow->object().activeSelf()) arrow->object().setActive(true);
}
