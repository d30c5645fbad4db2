#pragma once

#include "core/Core.h"

namespace Engine {
class Label;
}

namespace PavroKit {

class ScriptableString;

/// A tooltip panel of a scene. With a fixed id, `Tooltip` can reach it for as long as it is enabled.
class TooltipObject final : public Component {
    ENGINE_TYPE(TooltipObject, Component);

public:
    /// The hash of the fixed id's default value; 0 without one.
    int ID() const;

    void SetData(std::string_view title, std::string_view body);
    void Show() { panel->SetActive(true); }
    void Hide() { panel->SetActive(false); }

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Ref<SceneObject> panel;
    Ref<Engine::Label> titleTXT;
    Ref<Engine::Label> bodyTXT;
    Ref<ScriptableString> fixedId;
};

/// Shows text in the tooltips that have registered under an id.
class Tooltip {
public:
    /// The display id that hides it again, or -1 when no tooltip has that `TooltipObject::ID`.
    static int Show(std::string_view title, std::string_view body, int fixedTooltipObjectId);
    /// False when nothing is shown under that display id.
    static bool Hide(int tooltipId);

    /// The first to register an id keeps it.
    static void RegisterStaticTooltipObject(const Ref<TooltipObject>& tooltipObject);
    static void UnregisterStaticTooltipObject(const Ref<TooltipObject>& tooltipObject);
};

}
