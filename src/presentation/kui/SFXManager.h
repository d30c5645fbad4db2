#pragma once

#include "core/Core.h"

namespace Engine {
class AudioClip;
class AudioSource;
}

namespace PavroKit::KUI {

/// Plays the kit's clips on a fixed set of sources, each in turn. Only the first one to wake stays.
class SFXManager final : public Component {
    ENGINE_TYPE(SFXManager, Component);

public:
    static Ref<SFXManager> Instance();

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
