// Small components that keep their object in step with the camera, a fixed orientation or the pointer.
#pragma once

#include "core/records/SmallRecords.h"

namespace PavroKit {

/// Keeps its object parallel to the screen of the camera that was the main one when it started.
class Billboard final : public Component {
    ENGINE_TYPE(Billboard, Component);

    void OnStarted() override;
    void LateFrameUpdate() override { FaceCamera(); }

    void FaceCamera() const;

    /// Also face the camera once at start.
    bool workInEditMode = false;

    Ref<SceneObject> cam;
};

/// Holds its object at one rotation in the world, however its parents turn.
class MaintainGlobalEuler final : public Component {
    ENGINE_TYPE(MaintainGlobalEuler, Component);

public:
    void UpdateEuler() { Owner()->SetEulerAngles(globalEuler); }

private:
    void OnCreated() override { UpdateIf(updateAt.Creation); }
    void OnStarted() override { UpdateIf(updateAt.FirstFrame); }
    void FrameUpdate() override { UpdateIf(updateAt.Frame); }
    void LateFrameUpdate() override { UpdateIf(updateAt.LateFrame); }
    void PhysicsUpdate() override { UpdateIf(updateAt.PhysicsStep); }

    void UpdateIf(bool wanted);

    Vec3 globalEuler;
    EngineMessagesBool updateAt;
};

/// Keeps its object, on an overlay canvas, under the pointer.
class UICursor final : public Component {
    ENGINE_TYPE(UICursor, Component);

    void LateFrameUpdate() override;
};

}
