/*
 * Runs music in two slots, a main track and an overlay that silences it for a while. Playing fills
 * a slot, and the start of a stop or the release of the source empties it, found by audio id. When
 * the overlay's slot empties this way, the main track fades back in. `Initialize` has to run
 * first, since it fetches the settings that the default track is read from. All of the functions
 * share one global state.
 */
#include "audio/players/MusicPlayer.h"

#include "audio/players/SourcePlayer.h"
#include "core/settings/PavroSettings.h"
#include "engine/scene/Scenes.h"

namespace PavroKit {

namespace {

using Slot = Ref<PavroAudioSourceOld>;

constexpr float mainTrackReturnSeconds = 0.5f;

// Compares ids because the stop and release reports carry nothing else. An empty slot matches no
// id.
bool Holds(const Slot& slot, int id) {
    return slot && slot->GetAudioID() == id;
}

struct State final : SourcePlayer {
    State() : SourcePlayer({"Music Player", "MusicSources", "PAVROKIT_MUSICPLAYER_ISMUTED"}) {}

    bool CanPlay() const { return IsEnabledTo("play music"); }

    /// The slot's source; none, after a line in the log, when there is none to act on.
    Slot Require(const Slot& slot, std::string_view whenEmpty) const {
        // The message is only for an empty slot while music can be played. A filled slot is
        // returned either way, so a running track can still be stopped or faded.
        if (CanPlay() && !slot)
            Log(whenEmpty, LogType::Verbose);
        return slot;
    }

    // A stopped track is reported twice, here and on release. The second report finds the slot
    // empty or holding another id, and does nothing. A track that ends by itself is only released,
    // with nothing left to wait for.
    void OnAudioSourceStartedStopping(int id, float fadeOutDuration) override { Vacate(id, fadeOutDuration); }
    void OnAudioSourceReleased(int id) override { Vacate(id, 0); }

    void Vacate(int id, float secondsUntilSilent) {
        if (Holds(mainTrackAudioSource, id)) {
            mainTrackAudioSource = nullptr;
        } else if (Holds(overlayTrackAudioSource, id)) {
            overlayTrackAudioSource = nullptr;
            // The main track waits until the overlay is silent: after an overlay stop with a
            // fade-out of 2 seconds, it starts to return at 2 and is back at 2.5.
            if (mainTrackAudioSource)
                mainTrackAudioSource->FadeInVolume(mainTrackReturnSeconds, secondsUntilSilent);
        }
    }

    // Null until `Initialize` has run.
    Ref<MusicPlayerSettings> musicSettings;
    // Stays filled while an overlay hides the track, as that lowers only its volume.
    Slot mainTrackAudioSource;
    Slot overlayTrackAudioSource;
};

State& Player() {
    return Engine::Global<State>();
}

/// The default track starts by itself once at most.
void OnSceneLoaded(const Engine::SceneInfo& scene, Engine::LoadMode) {
    // Other scenes leave the handler in place, so the default track waits for the first music
    // scene.
    if (!Player().musicSettings->IsSceneAMusicScene(scene.buildIndex))
        return;
    MusicPlayer::PlayDefault();
    Engine::Scenes::OnLoaded().Remove(&OnSceneLoaded);
}

}

void MusicPlayer::Initialize() {
    State& player = Player();
    player.musicSettings = PavroSettings::GetSettings<MusicPlayerSettings>();
    player.Start(player.musicSettings);
    // Without a default track there is nothing to start, so scene loads aren't watched.
    if (player.IsEnabled() && player.musicSettings->DefaultTrack)
        Engine::Scenes::OnLoaded().Add(&OnSceneLoaded);
}

bool MusicPlayer::IsEnabled() {
    return Player().IsEnabled();
}

bool MusicPlayer::IsMuted() {
    return Player().IsMuted();
}

void MusicPlayer::SetIsMuted(bool muted) {
    Player().SetIsMuted(muted);
}

Event<bool>& MusicPlayer::OnToggled() {
    return Player().muteStateChanged;
}

int MusicPlayer::Play(const Ref<AudioClip>& track, float volume, float fadeInDuration,
                      float previousTrackFadeOutDuration, bool waitPreviousTrackFade, bool loop) {
    State& player = Player();
    if (!player.CanPlay())
        return -1;

    // Worked out before the stop, which empties the slot. With waiting on and a previous fade-out
    // of 1.5 seconds, the new track starts after 1.5; with no main track it starts at once.
    const float delay = waitPreviousTrackFade && player.mainTrackAudioSource ? previousTrackFadeOutDuration : 0;
    if (player.mainTrackAudioSource)
        Stop(previousTrackFadeOutDuration);

    player.mainTrackAudioSource = player.Play(track, loop, volume, 1, fadeInDuration, delay);
    // A main track started under an overlay is silenced straight away, and is heard once the
    // overlay ends.
    if (player.overlayTrackAudioSource)
        FadeOutVolume(0);
    return player.mainTrackAudioSource->GetAudioID();
}

int MusicPlayer::PlayDefault(float previousTrackFadeOutDuration, bool waitPreviousTrackFade,
                             float defaultVolumeOverride, float defaultFadeInDurationOverride, bool loop) {
    if (!Player().CanPlay())
        return -1;
    const MusicPlayerSettings& settings = *Player().musicSettings;
    if (!settings.DefaultTrack) {
        Player().Log(
            "There's no default music track, you can assign one by going to Pavro Kit > Settings > Music Player.",
            LogType::Info);
        return -1;
    }
    // A negative override means the value from the settings. Zero is a real override, for a silent
    // start or no fade-in.
    return Play(
        settings.DefaultTrack, defaultVolumeOverride >= 0 ? defaultVolumeOverride : settings.DefaultTrackStartVolume,
        defaultFadeInDurationOverride >= 0 ? defaultFadeInDurationOverride : settings.DefaultTrackFadeInDuration,
        previousTrackFadeOutDuration, waitPreviousTrackFade, loop);
}

int MusicPlayer::PlayOverlay(const Ref<AudioClip>& track, float volume, float fadeInDuration,
                             float previousTrackFadeOutDuration, bool waitPreviousTrackFade, bool loop) {
    State& player = Player();
    if (!player.CanPlay())
        return -1;

    // Either track is worth waiting for, because the main one is faded out for the overlay too.
    // This is read before the stop below empties the overlay's slot.
    const bool anyTrack = player.overlayTrackAudioSource || player.mainTrackAudioSource;
    const float delay = waitPreviousTrackFade && anyTrack ? previousTrackFadeOutDuration : 0;
    if (player.overlayTrackAudioSource)
        StopOverlay(previousTrackFadeOutDuration);
    // After the old overlay's stop, so that this replaces the return of the main track that the stop began.
    if (player.mainTrackAudioSource)
        FadeOutVolume(previousTrackFadeOutDuration);

    player.overlayTrackAudioSource = player.Play(track, loop, volume, 1, fadeInDuration, delay);
    return player.overlayTrackAudioSource->GetAudioID();
}

void MusicPlayer::Stop(float fadeOutDuration) {
    // Holds its own reference to the source, since stopping empties the slot.
    if (const Slot source = Player().Require(Player().mainTrackAudioSource, "There's no playing main track to stop."))
        source->Stop(fadeOutDuration);
}

void MusicPlayer::StopOverlay(float fadeOutDuration) {
    if (const Slot source =
            Player().Require(Player().overlayTrackAudioSource, "There's no overlay playing track to stop."))
        source->Stop(fadeOutDuration);
}

bool MusicPlayer::StopTrack(int trackId, float fadeOutDuration) {
    // An id that isn't playing is passed on as an empty slot, so it gets the log line and the
    // result is false. True means that the stop was requested; the track may still be fading.
    const Slot source = Player().Require(IsPlaying(trackId) ? Player().Find(trackId) : nullptr,
                                         "The track you're trying to stop isn't playing.");
    if (source)
        source->Stop(fadeOutDuration);
    return source != nullptr;
}

void MusicPlayer::StopAll(float fadeOutDuration) {
    State& player = Player();
    if (!player.CanPlay())
        return;
    // Emptied first, or an overlay that stops before the main track would start that track's return.
    player.mainTrackAudioSource = player.overlayTrackAudioSource = nullptr;
    player.StopAll(fadeOutDuration);
}

void MusicPlayer::FadeOutVolume(float duration, float delay) {
    // Changes only the volume: the track keeps its slot and plays on unheard, so `FadeInVolume`
    // can bring it back.
    if (const Slot source =
            Player().Require(Player().mainTrackAudioSource, "There's no main track playing to fade out its volume."))
        source->FadeOutVolume(duration, delay);
}

void MusicPlayer::FadeInVolume(float duration, float delay) {
    if (const Slot source =
            Player().Require(Player().mainTrackAudioSource, "There's no main track playing to fade in its volume."))
        source->FadeInVolume(duration, delay);
}

void MusicPlayer::FadeOutVolumeOverlay(float duration, float delay) {
    if (const Slot source = Player().Require(Player().overlayTrackAudioSource,
                                             "There's no overlay track playing to fade out its volume."))
        source->FadeOutVolume(duration, delay);
}

void MusicPlayer::FadeInVolumeOverlay(float duration, float delay) {
    if (const Slot source = Player().Require(Player().overlayTrackAudioSource,
                                             "There's no overlay track playing to fade in its volume."))
        source->FadeInVolume(duration, delay);
}

void MusicPlayer::FadeToVolume(float volume, float duration, float delay) {
    if (const Slot source =
            Player().Require(Player().mainTrackAudioSource, "There's no main track playing to fade its volume."))
        source->FadeVolume(volume, duration, delay);
}

Ref<AudioClip> MusicPlayer::GetPlayingMainTrack() {
    const Slot& source = Player().mainTrackAudioSource;
    // Null as soon as the track begins to stop, even if its fade-out can still be heard.
    return source ? source->GetPlayingClip() : nullptr;
}

bool MusicPlayer::IsPlayingMain(int trackId) {
    return Holds(Player().mainTrackAudioSource, trackId);
}

bool MusicPlayer::IsPlayingOverlay(int trackId) {
    // Like the check for the main track, this turns false when the stop begins and not when the
    // sound ends.
    return Holds(Player().overlayTrackAudioSource, trackId);
}

}
