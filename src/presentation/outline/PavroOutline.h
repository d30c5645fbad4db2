#pragma once

#include "core/Core.h"

namespace Engine {
class Material;
class Mesh;
class MeshRenderer;
}

namespace PavroKit {

struct ListVector3 {
    ENGINE_RECORD(ListVector3);

    std::vector<Vec3> data;
};

/// Outlines an object by adding a mask and a fill material to each of its renderers. The fill is pushed out along
/// smoothed normals, so that it has no gaps at hard edges.
class PavroOutline final : public Component {
    ENGINE_TYPE(PavroOutline, Component);

public:
    enum class Mode {
        OutlineAll = 0,
        OutlineVisible = 1,
        OutlineHidden = 2,
        OutlineAndSilhouette = 3,
        SilhouetteOnly = 4,
    };

    // A change reaches the materials with the next frame.
    Mode OutlineMode() const { return outlineMode; }
    void SetOutlineMode(Mode mode);
    Color OutlineColor() const { return outlineColor; }
    void SetOutlineColor(Color color);
    float OutlineWidth() const { return outlineWidth; }
    void SetOutlineWidth(float width);

    const std::vector<Ref<Engine::MeshRenderer>>& Renderers() const { return renderers; }

    /// Takes the renderers of its object and its active children, and bakes them. For use before it is created.
    void FetchReferences();
    /// Computes the smoothed normals ahead of time.
    void Bake();

private:
    void OnCreated() override;
    void OnEnabled() override;
    void FrameUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    bool IsInert() const { return !outlineMaskMaterial || !outlineFillMaterial; }
    void LoadSmoothNormals();
    /// False when there is no mesh, or another outline has prepared it already.
    bool Register(const Ref<Engine::Mesh>& mesh);
    Routine AddingMaterials();
    void UpdateMaterialProperties() const;

    Mode outlineMode = Mode::OutlineAll;
    Color outlineColor = Color::Black;
    float outlineWidth = 2;
    bool alwaysUpdate = false;
    std::vector<Ref<Engine::MeshRenderer>> renderers;
    /// What holds the mesh of each renderer: the renderer again, or none for a skinned one.
    std::vector<Ref<Engine::MeshRenderer>> meshFilters;
    std::vector<Ref<Engine::Mesh>> bakeKeys;
    std::vector<ListVector3> bakeValues;

    Ref<Engine::Material> outlineMaskMaterial;
    Ref<Engine::Material> outlineFillMaterial;
    std::vector<Ref<Engine::Mesh>> tempRegisteredMeshes;
    RoutineHandle addingMaterials;
    bool needsUpdate = false;
};

}
