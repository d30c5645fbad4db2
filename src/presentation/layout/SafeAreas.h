#pragma once

#include "core/settings/SettingsModule.h"
#include "engine/ui/Rect.h"

namespace PavroKit {

/// The margins of the safe area, as fractions of the screen.
class SafeAreaSettings final : public SettingsModule {
    ENGINE_TYPE(SafeAreaSettings, SettingsModule);

public:
    int Priority() const override { return 10; }
    std::string_view Name() const override { return "UI/Safe Area"; }
    std::string_view Description() const override { return "Controls how all the safe areas in the game behave."; }

    float TopMargin = 0;
    float BotMargin = 0;
    float LeftMargin = 0;
    float RightMargin = 0;
};

/// The part of the screen that the UI may use: the device's safe area, less margins for such things as a banner.
class PavroSafeAreas {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    /// In screen pixels.
    static Engine::Area SafeArea();
    static Event<>& OnAreaUpdated();

    /// The margins are fractions of the screen.
    static void UpdateArea(float top, float bot, float left, float right);
    static void UpdateAreaUsingDefaultMargins();
};

/// Keeps rectangles of the canvas on its object anchored to `PavroSafeAreas`.
class SafeAreasGroup final : public Component {
    ENGINE_TYPE(SafeAreasGroup, Component);

public:
    Event<> OnUpdated;

    /// A trivial update does not raise `OnUpdated`.
    void UpdateArea(bool trivial);

private:
    void OnCreated() override;

    std::vector<Ref<Engine::Rect>> safeAreaTransforms;
};

namespace KUtilities {

/// Anchors rectangles of the canvas on its object to the device's safe area, once, when it starts.
class SafeAreaManager final : public Component {
    ENGINE_TYPE(SafeAreaManager, Component);

    void OnStarted() override;

    std::vector<Ref<Engine::Rect>> safeAreaTransforms;
};

}

}
