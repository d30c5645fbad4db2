#pragma once

#include "core/settings/SettingsModule.h"

namespace Engine {
class Rect;
}

namespace PavroKit {

/// For tutorials: raises UI objects above a dark background, and points at them. Unless its settings are enabled,
/// every call does nothing.
class UIHighlighter {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    /// The background shows for as long as anything is highlighted.
    static void Highlight(const Ref<SceneObject>& target);
    static void RemoveHighlight(const Ref<SceneObject>& target);
    static void RemoveAllHighlightedObjects();

    /// Puts the pointer at a corner of the target where the screen has room for it. The target's pivot is its centre.
    static void PointAt(const Ref<Engine::Rect>& target);
    static void RemovePointer();
};

class UIHighlighterSettings final : public SettingsModule {
    ENGINE_TYPE(UIHighlighterSettings, SettingsModule);

public:
    int Priority() const override { return 30; }
    std::string_view Name() const override { return "UI/UI Highlighter"; }
    std::string_view Description() const override { return "Control how the UI highlighter would work."; }

    bool enabled = false;
    /// Of highlighted objects; the background lies one below, and the pointer one above.
    int sortingOrder = 30000;
    /// Holds a child "HighlighterBG", and may hold a child "Pointer".
    Ref<SceneObject> highlightBG;
};

}
