/*
 * Captures the scene for drawing, one picture for each enabled camera and then the screen overlay.
 * For each camera it takes the view and projection, gathers the lights, sorts the meshes into
 * passes and collects the loose triangles. The lights must come before the meshes, because shadow
 * culling and shadow detail read the sun's projection and the shadow radius. Buffers are kept
 * between captures, and the results hold pointers to cameras and geometry that belong to the
 * scene.
 */
#include "engine/graphics/Frame.h"

#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/loop/Global.h"

namespace Engine {

namespace {

/// The form of a mesh whose bounds reach that many pixels from their centre.
const Geometry* GeometryFor(const Mesh& mesh, float pixels) {
    using enum Primitive::Fineness;
    // 9 pixels give the crude form, 10 the coarse one and 30 the fine one.
    return &mesh.GeometryAt(pixels < 10 ? Crude : pixels < 30 ? Coarse : Fine);
}

struct Sphere {
    Vec3 center;
    float radius;
};

/// The space that a projection shows.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection) {
        const Mat4 rows = glm::transpose(viewProjection);
        for (int side = 0; side < 6; ++side) {
            // A point is inside when -w <= x, y, z <= w in clip space. The sums of rows give the
            // three lower bounds and the differences the three upper ones, as planes that face
            // inwards.
            const Vec4 plane = side < 3 ? rows[3] + rows[side] : rows[3] - rows[side - 3];
            // With normals of unit length, the dot product in `Touches` is a distance that can be
            // compared with a radius.
            planes[side] = plane / glm::length(Vec3(plane));
        }
    }

    // Errs towards keeping: a sphere just outside a corner may pass, but one that reaches into the
    // space is not dropped.
    bool Touches(const Sphere& sphere) const {
        return std::ranges::all_of(
            planes, [&](const Vec4& plane) { return glm::dot(plane, Vec4(sphere.center, 1)) >= -sphere.radius; });
    }

private:
    std::array<Vec4, 6> planes;
};

Sphere Enclose(const Bounds& bounds, const Mat4& placement) {
    const Vec3 half = bounds.Extents();
    // The lengths of the first three columns are the scales along the axes. Half sizes (1, 1, 1)
    // at a scale of 2 give a radius of about 3.46, which reaches the corners of the box however it
    // is turned.
    const Vec3 scale(glm::length(Vec3(placement[0])), glm::length(Vec3(placement[1])), glm::length(Vec3(placement[2])));
    return {placement * Vec4(bounds.center, 1), glm::length(half * scale)};
}

}

void Frame::Capture() {
    cameras.clear();
    Global<Roster<Camera>>().ForEach([this](const Camera& camera) {
        // Inserts after the last camera of the same kind, so overlays come last and both kinds
        // keep the roster's order.
        cameras.insert(std::ranges::upper_bound(cameras, camera.IsOverlay(), {}, &Camera::IsOverlay), &camera);
    });
    // Never shrinks, so the buffers of unused pictures survive; `Pictures` shows just as many as
    // there are cameras.
    pictures.resize(std::max(pictures.size(), cameras.size()));

    for (std::size_t index = 0; index < cameras.size(); ++index) {
        const Camera& camera = *cameras[index];
        CameraPicture& picture = pictures[index];
        picture.view = camera.CurrentView();
        picture.viewProjection = camera.ViewProjection();
        picture.background = camera.IsOverlay() ? std::nullopt : std::optional(camera.BackgroundColor());
        Light::Gather(camera, picture.lighting);
        CaptureMeshes(camera, picture);
        Drawable::CollectWorld(picture.triangles, picture.view);
    }
    Drawable::CollectScreen(overlay);
}

void Frame::CaptureMeshes(const Camera& camera, CameraPicture& picture) {
    for (MeshBatches* pass :
         {&picture.shadowCasters, &picture.solid, &picture.seeThrough, &picture.outlineMasks, &picture.outlineFills})
        pass->Clear();
    seeThroughMeshes.clear();

    const Frustum seen(picture.viewProjection), sunlit(picture.lighting.sunViewProjection);
    const bool shadowsFall = picture.lighting.shadowStrength > 0;
    // Pixels to a unit of length, one unit ahead. At a height of 1080 and a field of view of 60
    // degrees that is about 935, so a radius of 1 covers some 94 pixels at a distance of 10.
    const float pixelsPerUnit = Screen::Height() / (2 * camera.HalfSizeAt(1).y);
    const auto pixelsCovered = [&](float length, float distance) {
        // The near plane bounds the divisor, since a mesh around or behind the camera can have a
        // distance of 0 or less.
        return length * pixelsPerUnit / (camera.IsOrthographic() ? 1 : std::max(distance, camera.NearClipPlane()));
    };
    const float shadowTexelsPerUnit = shadowsFall ? ShadowMapSize / (2 * picture.lighting.shadowRadius) : 0;

    Global<Roster<MeshRenderer>>().ForEach([&](const MeshRenderer& renderer) {
        const Mesh* mesh = renderer.SharedMesh().Get();
        if (!mesh || !picture.view.Shows(renderer.Owner()->Layer()))
            return;
        const Mat4 placement = renderer.Placement();
        const Sphere sphere = Enclose(mesh->LocalBounds(), placement);
        const bool isSeen = seen.Touches(sphere);
        const bool castsShadow = shadowsFall && renderer.CastsShadows() && sunlit.Touches(sphere);
        // A mesh out of view goes on if its shadow may fall into view.
        if (!isSeen && !castsShadow)
            return;

        const float distance = picture.view.DistanceTo(sphere.center);
        const Geometry* geometry = GeometryFor(*mesh, pixelsCovered(sphere.radius, distance));
        const Mat4 rows = glm::transpose(placement);
        // Mirroring turns clockwise corners anticlockwise, so the style must record it for the
        // right side to be seen.
        const bool mirrored = glm::determinant(glm::mat3(placement)) < 0;

        for (int index = 0; index < renderer.MaterialCount(); ++index) {
            const Material& material = renderer.DrawnMaterial(index);
            MeshStyle style = material.Style();
            style.geometry = material.IsOutline() ? &mesh->GeometryAt(Primitive::Fineness::Fine) : geometry;
            // Materials beyond the last submesh draw that one again: with 2 submeshes, 3 materials
            // take 0, 1 and 1.
            style.submesh = std::min(index, mesh->SubmeshCount() - 1);
            style.mirrored = mirrored;
            MeshInstance instance = material.Instance();
            instance.placement = {rows[0], rows[1], rows[2]};

            const bool isSolid = !material.IsOutline() && !material.IsSeeThrough();
            // Shadows are blurred, so they bear coarse shapes at twice the size.
            if (isSolid && castsShadow)
                picture.shadowCasters.Add({.geometry = GeometryFor(*mesh, sphere.radius * shadowTexelsPerUnit / 2),
                                           .submesh = style.submesh,
                                           .mirrored = mirrored},
                                          instance);
            // Must follow the shadow pass, which also takes meshes that are out of view.
            if (!isSeen)
                continue;
            if (isSolid)
                picture.solid.Add(style, instance);
            else if (material.IsOutline())
                (style.shading == Shading::OutlineMask ? picture.outlineMasks : picture.outlineFills)
                    .Add(style, instance);
            else if (instance.color.a > 0)
                seeThroughMeshes.push_back({distance, seeThroughMeshes.size(), style, instance});
        }
    });

    // Farthest first, for blending over what lies behind. The order of arrival settles equal
    // distances, as this sort alone is not stable.
    std::ranges::sort(seeThroughMeshes, {},
                      [](const SeeThroughMesh& mesh) { return std::pair(-mesh.distance, mesh.order); });
    for (const SeeThroughMesh& mesh : seeThroughMeshes)
        picture.seeThrough.Append(mesh.style, mesh.instance);
}

}
