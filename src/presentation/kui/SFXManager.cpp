/*
 * Plays clips on `Sources` in rotation and mutes them together.
 */
#include "presentation/kui/SFXManager.h"

#include "engine/audio/AudioSource.h"

namespace PavroKit::KUI {

ENGINE_DESCRIBE(SFXManager) {
    ENGINE_FIELD(Sources);
    ENGINE_FIELD(Muted);
    ENGINE_FIELD(dontDestroyOnLoad);
    ENGINE_METHOD(Mute);
}

void SFXManager::OnCreated() {
    if (!ClaimInstance(this)) {
        Engine::Destroy(Owner());
        // Returns so that a duplicate on its way out doesn't go on to detach itself and persist.
        return;
    }

    if (dontDestroyOnLoad) {
        Owner()->SetParent(nullptr);
        Owner()->KeepAcrossScenes();
    }
}

void SFXManager::PlayClip(const Ref<Engine::AudioClip>& clip, float volume) {
    if (!clip)
        return;

    // With three sources the calls use 0, 1, 2, then 0 again. An empty slot still uses up its
    // turn.
    const auto source = Sources.empty() ? nullptr : Sources[nextSource++ % Sources.size()];
    if (!source) {
        Engine::Log::Error(fmt::format("{} has no audio source to play {} on.", Name(), clip->Name()), this);
        return;
    }
    source->SetVolume(volume);
    source->SetClip(clip);
    source->Play();
}

void SFXManager::Mute(bool muteMe) {
    // Without sources, `Muted` keeps its old value.
    if (Sources.empty())
        return;

    Muted = muteMe;
    for (const auto& source : Sources)
        if (source)
            source->SetMuted(muteMe);
}

}
