#pragma once

#include "core/settings/SettingsModule.h"

namespace PavroKit {

/// A stretch of play behind letterbox bars, without player input. It starts with the first named scene and lasts until
/// the last one has ended. While the service is switched off, starting and ending do nothing.
class Cinematics {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    static void StartCinematicScene(std::string_view sceneName) { StartScene(sceneName, false); }
    static void StartCinematicSceneInstant(std::string_view sceneName) { StartScene(sceneName, true); }
    static void EndCinematicScene(std::string_view sceneName) { EndScene(sceneName, false); }
    static void EndCinematicSceneInstant(std::string_view sceneName) { EndScene(sceneName, true); }

    static void StartCinematic(bool instant) { SetPlaying(true, instant); }
    static void EndCinematic(bool instant) { SetPlaying(false, instant); }

    static bool IsCinematicPlaying();
    static bool IsCinematicScenePlaying(std::string_view sceneName);

    // The argument says whether the change was instant.
    static Event<bool>& OnCinematicStart();
    static Event<bool>& OnCinematicEnd();

private:
    static void StartScene(std::string_view sceneName, bool instant);
    static void EndScene(std::string_view sceneName, bool instant);
    static void SetPlaying(bool playing, bool instant);
};

class CinematicsSettings final : public SettingsModule {
    ENGINE_TYPE(CinematicsSettings, SettingsModule);

public:
    int Priority() const override { return 6; }
    std::string_view Name() const override { return "Narration/Cinematics"; }
    std::string_view Description() const override { return "Control how cinematics will behave."; }

    bool Enabled = false;
    /// Not read: the bars always show.
    bool DisplayCinematicBars = true;
    bool DisableInputsDuringCinematics = true;
};

/// Lets events and timeline signals start and end cinematic scenes.
class CinematicsController final : public Component {
    ENGINE_TYPE(CinematicsController, Component);

public:
    void StartCinematicScene(const std::string& name) { Cinematics::StartCinematicScene(name); }
    void StartCinematicSceneInstant(const std::string& name) { Cinematics::StartCinematicSceneInstant(name); }
    void EndCinematicScene(const std::string& name) { Cinematics::EndCinematicScene(name); }
    void EndCinematicSceneInstant(const std::string& name) { Cinematics::EndCinematicSceneInstant(name); }
};

}
