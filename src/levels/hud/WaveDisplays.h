#pragma once

#include "core/Core.h"

namespace Engine {
class Label;
class Slider;
}

namespace PavroKit::KUI {
class UIElementsGroup;
}

namespace PavroKit::GameTemplates::Action {

class WaveSurvivorLevelManager;

/// The base of the displays that follow the scene's waves while they are enabled.
class WaveDisplay : public Component {
    ENGINE_TYPE(WaveDisplay, Component);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void FrameUpdate() override;
    void OnDisabled() override;

    virtual void OnWaveStart(int /*waveIndex*/) {}
    /// On every frame of a wave.
    virtual void ShowTime(float remaining, float duration) = 0;
    virtual void OnWaveEnd() = 0;

    const Ref<WaveSurvivorLevelManager>& Level() const { return survivorLevelManager; }

    /// Kept for its memory.
    std::string text;

private:
    Ref<WaveSurvivorLevelManager> survivorLevelManager;
};

/// The wave's number, and its remaining time as text and as a bar. Before the first wave of a launch, the number's
/// label keeps its authored prompt for as long as a press would start one; the steps between waves that a relaunch
/// came back to show the wave that ended, as they did before the quit, and so does a level that a relaunch ended.
class WaveBar final : public WaveDisplay {
    ENGINE_TYPE(WaveBar, WaveDisplay);

    void OnCreated() override;
    void FrameUpdate() override;
    void OnWaveStart(int waveIndex) override;
    void ShowTime(float remaining, float duration) override;
    void OnWaveEnd() override;

    Ref<Engine::Label> waveNumberTXT;
    Ref<Engine::Label> timerTXT;
    Ref<Engine::Slider> progressSlider;

    std::string startPrompt;
    bool hasWaveStarted = false;
    bool showsPrompt = true;
};

/// Counts down the last seconds of a wave.
class WaveEndAnnouncer final : public WaveDisplay {
    ENGINE_TYPE(WaveEndAnnouncer, WaveDisplay);

    void ShowTime(float remaining, float duration) override;
    void OnWaveEnd() override;

    float startAnnouncingAt = 5;
    std::string remainingTimeTextPrefix = "Wave ends in <color=white>";
    std::string remainingTimeTextPostfix = "</color>";
    Ref<Engine::Label> announceTXT;
    Ref<KUI::UIElementsGroup> announceUIEG;
};

}
