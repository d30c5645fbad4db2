#pragma once

#include "core/settings/SettingsModule.h"

namespace PavroKit {

/// For a component beside a collider that wants to hear from the `Pavro3DPointer`.
class IPavro3DPointerReceiver {
public:
    virtual ~IPavro3DPointerReceiver() = default;

    virtual bool IsDraggable() const = 0;
    virtual void SetIsDraggable(bool draggable) = 0;

    virtual void OnPointerEnter() = 0;
    virtual void OnPointerExit() = 0;
    virtual void OnPointerDown() = 0;
    /// The end of a click.
    virtual void OnPointerUp() = 0;
    /// A press that began elsewhere has ended over it.
    virtual void OnPointerUpWithNoDown() = 0;
    /// Its press has ended elsewhere, or has become a drag.
    virtual void OnPointerClickCanceled() = 0;
    /// Every frame under the pointer, with the point where the 3D ray hits.
    virtual void OnPointerStay(Vec3 point) = 0;
    virtual void OnDragStarted() = 0;
    virtual void OnDragEnded() = 0;
};

class Pavro3DPointerSettings final : public SettingsModule {
    ENGINE_TYPE(Pavro3DPointerSettings, SettingsModule);

public:
    std::string_view Name() const override { return "Controls/3D Pointer"; }
    std::string_view Description() const override { return "Control how the 3D pointer works."; }

    bool enabled = false;
    /// A share of the screen's width.
    float dragThreshold = 0.01f;
    LayerMask detectableLayers = LayerMask::All;
    bool allow2DColliders = false;
};

/// Tells the scene objects under the pointer about hovers, clicks and drags. It exists only when its settings say so.
class Pavro3DPointer final : public Component {
    ENGINE_TYPE(Pavro3DPointer, Component);

public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    static Ref<SceneObject> CurrentHoveredObject();

    /// Replaces the layers of the settings. The lowest priority wins, and of equals the newest.
    static void AddLayerMaskOverride(std::string_view overrideId, LayerMask layerMask, int priority);
    static void RemoveLayerMaskOverride(std::string_view overrideId);

protected:
    void FrameUpdate() override;

private:
    using Receiver = Ref<IPavro3DPointerReceiver>;

    void Hover();
    void Press();
    void Release();
    void StartDragWhenFarEnough();

    Receiver pointerDownReceiver;
    Vec2 pointerDownPosition{0};
    bool clickedObjectIsDraggable = false;
    bool isDragging = false;
};

}
