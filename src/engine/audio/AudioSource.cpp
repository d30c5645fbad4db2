/*
 * Moves every playing source along by the real clock and tells the output once a frame which
 * voices should sound. The two frame steps share one global state with the clock, the source list
 * and the output. `BeginVoice` puts a source on the list; pausing or stopping only changes its
 * state, and the next advance takes it off.
 */
#include "engine/audio/AudioSource.h"

#include "engine/loop/FrameSteps.h"
#include "engine/loop/Time.h"

namespace Engine {

namespace {

struct AudioState {
    double clock = 0;
    uint64_t lastVoiceId = 0;
    /// Every playing source, and until the next frame those that have just stopped.
    std::vector<Ref<AudioSource>> sources;
    std::shared_ptr<AudioOutput> output;
    std::vector<Voice> voices;

    ~AudioState() {
        // An empty list stops every voice that the output still plays.
        if (output)
            output->Play({});
    }
};

}

ENGINE_DESCRIBE(AudioSource) {
    ENGINE_FIELD(clip);
    ENGINE_FIELD(volume);
    ENGINE_FIELD(pitch);
    ENGINE_FIELD(loop);
    ENGINE_FIELD(mute);
    ENGINE_FIELD(playOnEnable);
    ENGINE_METHOD(Play);
    ENGINE_METHOD(Stop);
}

void AudioSource::SetClip(Ref<AudioClip> value) {
    Stop();
    clip = std::move(value);
}

float AudioSource::Volume() const {
    // The comparison also turns NaN into 0.
    return volume > 0 ? std::min(volume, 1.0f) : 0;
}

void AudioSource::Play() {
    PlayScheduled(Audio::Clock());
}

void AudioSource::PlayScheduled(double clockTime) {
    // Not `IsActiveAndEnabled`: a component listed before this one may play it from its own `OnEnabled`.
    if (!clip || !IsEnabled() || !Owner()->IsActiveInHierarchy())
        return;
    position = 0;
    // A time already past gives no delay, and the clip still starts at its beginning.
    startDelay = std::max(0.0, clockTime - Audio::Clock());
    BeginVoice();
}

void AudioSource::Pause() {
    if (state == State::Playing)
        state = State::Paused;
}

void AudioSource::Resume() {
    // `startDelay` is kept as well, so a source paused while waiting goes on with the rest of its
    // wait.
    if (state == State::Paused)
        BeginVoice();
}

void AudioSource::Stop() {
    state = State::Idle;
    position = 0;
}

void AudioSource::OnEnabled() {
    if (playOnEnable)
        Play();
}

void AudioSource::BeginVoice() {
    auto& audio = Global<AudioState>();
    state = State::Playing;
    voiceId = ++audio.lastVoiceId;
    // A source that stops and restarts within a frame is still listed; a second entry would
    // advance it twice.
    if (std::ranges::find(audio.sources, this, &Ref<AudioSource>::Get) == audio.sources.end())
        audio.sources.emplace_back(this);
}

// Uses up the delay first. With 0.25 seconds left to wait, a step of 1 second at pitch 2 moves the
// position by 0.75 * 2 = 1.5.
void AudioSource::Advance(double seconds) {
    const double waited = std::min(startDelay, seconds);
    startDelay -= waited;
    position += (seconds - waited) * Pitch();

    const double length = clip ? clip->Length() : 0;
    if (startDelay > 0 || position < length)
        return;
    if (loop && length > 0) {
        // Handles several rounds in one step: 5.5 in a 2-second clip becomes 1.5. A length of 0
        // would give NaN, hence the test above.
        position = std::fmod(position, length);
    } else {
        position = length;
        state = State::Idle;
    }
}

std::optional<Voice> AudioSource::SoundingVoice() const {
    if (!IsPlaying() || startDelay > 0 || !clip)
        return std::nullopt;
    // A muted source still yields a voice, at volume 0, so that unmuting goes on with the same id
    // instead of starting anew.
    return Voice{voiceId, clip->Samples(), Position(), mute ? 0 : Volume(), Pitch(), loop};
}

double Audio::Clock() {
    return Global<AudioState>().clock;
}

void Audio::SetOutput(std::shared_ptr<AudioOutput> output) {
    Global<AudioState>().output = std::move(output);
}

void Audio::AdvanceSources() {
    auto& audio = Global<AudioState>();
    audio.clock += Time::RealDelta();
    // Comes before the advance, which may then dereference every entry. A source that ends in this
    // advance stays listed until the next, and `SoundingVoice` leaves it out.
    std::erase_if(audio.sources, [](const Ref<AudioSource>& source) { return !source || !source->IsPlaying(); });
    for (const Ref<AudioSource>& source : audio.sources)
        source->Advance(Time::RealDelta());
}

void Audio::FeedOutput() {
    auto& audio = Global<AudioState>();
    if (!audio.output)
        return;
    audio.voices.clear();
    for (const Ref<AudioSource>& source : audio.sources)
        if (auto voice = source ? source->SoundingVoice() : std::nullopt)
            audio.voices.push_back(std::move(*voice));
    audio.output->Play(audio.voices);
}

ENGINE_FRAME_STEP(Input, Audio::AdvanceSources);
ENGINE_FRAME_STEP(Sound, Audio::FeedOutput);

}
