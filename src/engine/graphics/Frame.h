#pragma once

#include "engine/graphics/DrawList.h"
#include "engine/graphics/MeshBatches.h"

namespace Engine {

class Camera;

/// The lights that one camera's meshes are shaded by.
struct Lighting {
    static constexpr std::size_t MostLamps = 6;

    struct Lamp {
        Vec3 position;
        float range = 0;
        Vec3 color;
    };

    Vec3 towardsSun;
    Vec3 sunColor;
    Vec3 ambientColor;
    float shadowStrength = 0;
    Mat4 sunViewProjection; ///< The box, seen from the sun, within which shadows fall.
    float shadowRadius = 0; ///< Half of that box's width.
    std::vector<Lamp> lamps;
};

/// All that one camera draws, in drawing order.
struct CameraPicture {
    View view;
    Mat4 viewProjection;
    std::optional<Color> background; ///< None draws over the earlier cameras' picture.
    Lighting lighting;

    MeshBatches shadowCasters;
    MeshBatches solid;
    MeshBatches seeThrough;
    MeshBatches outlineMasks;
    MeshBatches outlineFills;
    DrawList triangles;
};

/// The scene as the renderer gets it: culled, sorted and batched. One is kept and captured anew for each drawn frame,
/// and it points into the scene, so it must be drawn before the game goes on.
class Frame {
public:
    /// The side of the renderer's shadow map, in texels.
    static constexpr int ShadowMapSize = 1024;

    void Capture();

    std::span<const CameraPicture> Pictures() const { return {pictures.data(), cameras.size()}; }
    const DrawList& Overlay() const { return overlay; }

private:
    struct SeeThroughMesh {
        float distance;
        std::size_t order;
        MeshStyle style;
        MeshInstance instance;
    };

    void CaptureMeshes(const Camera& camera, CameraPicture& picture);

    std::vector<const Camera*> cameras;
    std::vector<CameraPicture> pictures;
    std::vector<SeeThroughMesh> seeThroughMeshes;
    DrawList overlay;
};

}
