/*
 * Scans a fan of rays each frame and turns the hits into enter and exit events, while the ray
 * lengths become the rim of the drawn mesh. Two lists carry the state: objectsInSight from the
 * last scan, and seenThisScan, which is filled ray by ray and then takes its place. Visibility is
 * separate from scanning: it changes the material's color, through routines that fade it over
 * time.
 */
#include "core/detectors/KFieldOfView.h"

#include "core/logging/PavroDebugger.h"
#include "core/routines/CompactCouroutines.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Physics.h"

namespace PavroKit {

namespace {

bool Holds(const std::vector<Ref<SceneObject>>& objects, const Ref<SceneObject>& object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

}

ENGINE_DESCRIBE(KFieldOfView) {
    ENGINE_FIELD(fov);
    ENGINE_FIELD(distance);
    ENGINE_FIELD(rays).Range(0, 1000);
    ENGINE_FIELD(blocksVision);
    ENGINE_FIELD(detectables);
    ENGINE_FIELD(handleActivation);
    ENGINE_FIELD(isActiveByDefault);
    ENGINE_FIELD(hideVisuals);
    ENGINE_FIELD(OnSomeoneSighted);
    ENGINE_FIELD(OnSightEnter);
    ENGINE_FIELD(OnSightExit);
    ENGINE_METHOD(Activate);
    ENGINE_METHOD(Deactivate);
    ENGINE_METHOD(SetFOV);
    ENGINE_METHOD(SetDistance);
    type.Method("ChangeVisibility", [](KFieldOfView& self, bool visible) { self.ChangeVisibility(visible); });
    type.Method("FlashColor", [](KFieldOfView& self, Color color) { self.FlashColor(color); });
}

void KFieldOfView::OnStarted() {
    // Returning here leaves cone null, and FrameUpdate does nothing without it.
    if (!FetchRenderer() || rays < 1) {
        PavroDebugger::Log("Field Of View", "It needs a mesh renderer and at least one ray.", LogType::Error, this);
        return;
    }

    if (handleActivation)
        isActive = isVisible = isActiveByDefault;
    // One apex and rays + 1 rim points: 20 rays need 22 vertices. The apex at index 0 stays zero,
    // the object's own origin.
    vertices.assign(rays + 2, Math::Zero);
    cone = Engine::CreateAsset<Engine::Mesh>();
    renderer->SetMesh(cone);
}

void KFieldOfView::SetScanning(bool scanning) {
    if (std::exchange(isActive, scanning) != scanning && FetchRenderer())
        renderer->SetEnabled(scanning);
}

void KFieldOfView::FrameUpdate() {
    if (!isActive || !cone)
        return;

    const Vec3 origin = Owner()->Position();
    const Vec3 forward = Owner()->Forward();
    const float offAxis = Math::Angle(forward, Math::Forward);
    // Math::Angle has no sign, so the side is taken from x to get a heading from 0 to 360. Facing
    // -X gives 90, turned into 270; with a fov of 90 the fan runs from 225 to 315.
    const float firstAngle = (forward.x < 0 ? 360 - offAxis : offAxis) - fov / 2;
    const float angleStep = fov / static_cast<float>(rays);

    seenThisScan.clear();
    for (int ray = 0; ray <= rays; ++ray) {
        const float angle = Math::ToRadians(firstAngle + angleStep * static_cast<float>(ray));
        const Vec3 direction(std::sin(angle), 0, std::cos(angle));
        // The mesh is drawn in the object's local space, so each world point is converted back.
        vertices[ray + 1] = Owner()->InverseTransformPoint(origin + direction * Look(origin, direction));
    }

    // Sight has already added newcomers to objectsInSight, so what is missing from this scan has
    // left. With A and B before and B and C seen now, the list holds A, B and C; A exits, and the
    // swap leaves B and C.
    for (const Ref<SceneObject>& object : objectsInSight)
        if (!Holds(seenThisScan, object))
            OnSightExit.Raise(object);
    objectsInSight.swap(seenThisScan);

    if (!hideVisuals)
        DrawCone();
}

float KFieldOfView::Look(Vec3 origin, Vec3 direction) {
    const Engine::Ray ray(origin, direction);
    // Both masks share one ray, so a nearer obstacle hides what is behind it.
    const auto hit = Engine::Physics::Raycast(ray, distance, blocksVision | detectables);
    if (!hit)
        return distance;

    const Ref<SceneObject> object = hit->collider->Owner();
    if (detectables.Contains(object->Layer()))
        Sight(object);
    if (blocksVision.Contains(object->Layer()))
        return hit->distance;

    // The object seen doesn't block vision, so the cone is drawn on through it. With a target at
    // 3, a wall at 7 and a distance of 10, the result is 7; without the wall it is 10.
    const auto obstacle = Engine::Physics::Raycast(ray, distance, blocksVision);
    return obstacle ? obstacle->distance : distance;
}

void KFieldOfView::Sight(const Ref<SceneObject>& object) {
    // Several rays can hit the same object, which must be listed once.
    if (!Holds(seenThisScan, object))
        seenThisScan.push_back(object);
    if (Holds(objectsInSight, object))
        return;

    objectsInSight.push_back(object);
    OnSomeoneSighted.Raise();
    OnSightEnter.Raise(object);
}

void KFieldOfView::DrawCone() {
    const bool isFirstDrawing = cone->VertexCount() == 0;
    cone->SetVertices(vertices);
    if (!isFirstDrawing)
        return;

    std::vector<int> triangles;
    // Each sector joins the apex to two neighboring rim points: sector 0 is 0, 1, 2 and sector 19
    // is 0, 20, 21. The vertex count doesn't change between scans, so these indices are set once.
    for (int sector = 0; sector < rays; ++sector)
        triangles.insert(triangles.end(), {0, sector + 1, sector + 2});
    cone->SetTextureCoordinates(0, std::vector<Vec2>(vertices.size(), Vec2(0)));
    cone->SetTriangles(triangles);
}

bool KFieldOfView::FetchRenderer() {
    if (renderer)
        return true;
    renderer = GetComponent<Engine::MeshRenderer>();
    // Read once, before any fade here changes the material, so it stays the color to return to.
    if (renderer)
        defaultColor = renderer->Material()->Color();
    return bool(renderer);
}

void KFieldOfView::ChangeVisibility(bool visible, bool immediate, float duration) {
    if (std::exchange(isVisible, visible) == visible || !FetchRenderer())
        return;

    // Both routines write the same material color and would overwrite the new one if left running.
    visibilityFade.Stop();
    flash.Stop();
    const Color target = visible ? defaultColor : defaultColor.WithAlpha(0);
    if (immediate)
        renderer->Material()->SetColor(target);
    else
        visibilityFade = StartRoutine(Fade(target, duration));
}

void KFieldOfView::FlashColor(Color color, float flashDuration) {
    if (!isVisible || !FetchRenderer())
        return;

    flash.Stop();
    flash = StartRoutine(Flash(color, flashDuration));
}

Routine KFieldOfView::Fade(Color to, float duration) {
    const Color from = renderer->Material()->Color();
    return CompactCouroutines::CompactCoroutine(
        0, duration, false, {this, [=, this](float t) { renderer->Material()->SetColor(Math::Lerp(from, to, t)); }});
}

Routine KFieldOfView::Flash(Color color, float duration) {
    // Each half starts from the material's color at that moment, so the second must wait for the
    // first. A flash of 0.5 spends 0.25 on each.
    co_await Fade(color, duration / 2);
    co_await Fade(defaultColor, duration / 2);
}

}
