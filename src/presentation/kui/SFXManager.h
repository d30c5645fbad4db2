#pragma once

#include "core/utilities/StaticInstance.h"

namespace Engine {
class AudioClip;
class AudioSource;
}

namespace PavroKit::KUI {

/// Plays the kit's clips on a fixed set of sources, each in turn. Only the first one to wake stays.
class SFXManager final : public Component, public StaticInstance<SFXManager> {
    ENGINE_TYPE(SFXManager, Component);

public:
    /// Takes over the source that was used longest ago.
    void PlayClip(const Ref<Engine::AudioClip>& clip, float volume = 1);
    void Mute(bool muteMe);

    std::vector<Ref<Engine::AudioSource>> Sources;
    bool Muted = false;

protected:
    void OnCreated() override;

private:
    bool dontDestroyOnLoad = false;

    std::size_t nextSource = 0;
};

}
