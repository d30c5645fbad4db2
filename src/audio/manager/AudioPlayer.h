/*
 * Declares the master player's class, which is also the base of the sound and music players. The
 * hooks for the sources do nothing here, so a plain `AudioPlayer` only keeps state and raises
 * events, and derived players apply it to what they play.
 */
#pragma once

#include "audio/manager/AudioSettings.h"
#include "core/influences/ControlReceiver.h"

namespace PavroKit {

/// A named channel of the audio manager, with its own stored volume and mute switch, under those of the master player.
class AudioPlayer : public Engine::Tracked {
public:
    AudioPlayer(AudioPlayerData data, float masterVolume, bool masterIsMuted);
    // Not copied, because the callbacks of `pausersReceiver` capture `this`.
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    const std::string& Name() const { return data.Name(); }
    const std::string& GUID() const { return data.GUID(); }

    // The player's own volume, without the master's share.
    float Volume() const { return playerVolume; }
    void SetVolume(float volume);
    bool IsMuted() const { return isMuted; }
    void SetIsMuted(bool muted);
    void SetMasterVolume(float volume);
    void SetMasterMuted(bool muted);

    /// It is paused for as long as any id holds it.
    void Pause(std::string_view pauserId) { pausersReceiver.AddController(pauserId); }
    void Unpause(std::string_view pauserId) { pausersReceiver.RemoveController(pauserId); }
    bool IsPaused() const { return isPaused; }

    virtual void StopAll(float /*fadeOutDuration*/ = 0) {}

    Event<float>& OnVolumeChanged() { return onVolumeChanged; }
    Event<bool>& OnMuteStateChanged() { return onMuteStateChanged; }
    Event<bool>& OnPuaseStateChanged() { return onPuaseStateChanged; }

protected:
    // An own volume of 0.5 under a master of 0.8 gives 0.4.
    float EffectiveVolume() const { return playerVolume * masterVolume; }
    bool IsEffectivelyMuted() const { return isMuted || masterIsMuted; }

private:
    virtual void UpdateSourcesVolume() {}
    virtual void UpdateSourcesMuted() {}
    virtual void UpdateSourcesPaused() {}

    void SetPaused(bool paused);

    // Stays ahead of the volume and mute, which the constructor initialises from it, since members
    // are initialised in the order of declaration.
    AudioPlayerData data;
    float playerVolume;
    bool isMuted;
    bool isPaused = false;
    float masterVolume;
    bool masterIsMuted;
    ControlReceiver pausersReceiver;
    Event<float> onVolumeChanged;
    Event<bool> onMuteStateChanged;
    Event<bool> onPuaseStateChanged;
};

}
