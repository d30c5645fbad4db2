/*
 * Plays the engine's voices through OpenAL by matching them, by id, with a pool of sources. Play
 * takes the full set of current voices: it updates those that have a channel, lets go of those
 * that are gone, and starts the rest. A channel without a voice may still be sounding its tail, so
 * it is reused only once it falls silent. Samples are uploaded once for each waveform and shared
 * by its voices. Open uses the default device, while OpenLoopback makes one whose sound is fetched
 * with Render.
 */
#include "desktop/sound/SoundDevice.h"

#include "engine/loop/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

namespace Desktop {

using Engine::Voice;

namespace {

/// Voices beyond this many wait, unheard, for a channel.
constexpr size_t MaxChannels = 64;
/// The device runs a little behind the engine's clock, so a sound this near its end is left to finish.
constexpr float TailSeconds = 0.1f;

bool IsSounding(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

/// An OpenAL source, and the voice that it plays.
struct Channel {
    ALuint source = 0;
    std::optional<Voice> voice;

    void Adjust(const Voice& latest) {
        alSourcef(source, AL_GAIN, latest.volume);
        alSourcef(source, AL_PITCH, latest.pitch);
        alSourcei(source, AL_LOOPING, latest.loop);
        // Release judges by this copy, because a voice that has gone can no longer be asked for
        // its position.
        voice = latest;
    }

    void Release() {
        // The tail is scaled by pitch because position counts seconds of the waveform: at pitch 2,
        // 0.1 seconds of listening use up 0.2 of them. At pitch 1, a sound of 2 seconds let go at
        // 1.95 plays out, but at 1.5 it stops.
        if (voice && (voice->loop || voice->waveform->Seconds() - voice->position > TailSeconds * voice->pitch))
            alSourceStop(source);
        voice.reset();
    }
};

class OpenAlDevice final : public SoundDevice {
public:
    OpenAlDevice(ALCdevice* device, ALCcontext* context) : device(device), context(context) {
        alcMakeContextCurrent(context);
    }
    // A copy would destroy the same context and close the same device a second time.
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    ~OpenAlDevice() override {
        // Sources go first, as OpenAL refuses to delete a buffer that a source still uses.
        for (const Channel& channel : channels)
            alDeleteSources(1, &channel.source);
        for (const auto& [waveform, buffer] : buffers)
            alDeleteBuffers(1, &buffer);
        // A context must not be current when it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    void Play(std::span<const Voice> voices) override {
        // Letting go comes before starting, so a channel stopped here can serve a new voice in the
        // same call.
        for (Channel& channel : channels) {
            if (!channel.voice)
                continue;
            if (const auto voice = std::ranges::find(voices, channel.voice->id, &Voice::id); voice != voices.end())
                channel.Adjust(*voice);
            else
                channel.Release();
        }
        for (const Voice& voice : voices) {
            const auto playsIt = [&](const Channel& channel) { return channel.voice && channel.voice->id == voice.id; };
            if (std::ranges::none_of(channels, playsIt))
                Start(voice);
        }
    }

    void Render(std::span<float> samples) override {
        // OpenAL counts frames here, which equals the number of floats because the loopback format
        // is mono.
        alcRenderSamplesSOFT(device, samples.data(), static_cast<ALCsizei>(samples.size()));
    }

private:
    void Start(const Voice& voice) {
        Channel* channel = FreeChannel();
        // The voice stays without a channel, so the next Play that still lists it tries again,
        // from the position it has by then.
        if (!channel)
            return;
        alSourcei(channel->source, AL_BUFFER, static_cast<ALint>(BufferOf(voice.waveform)));
        alSourcef(channel->source, AL_SEC_OFFSET, voice.position);
        channel->Adjust(voice);
        alSourcePlay(channel->source);
    }

    Channel* FreeChannel() {
        for (Channel& channel : channels)
            if (!channel.voice && !IsSounding(channel.source))
                return &channel;
        ALuint source = 0;
        if (channels.size() < MaxChannels)
            alGenSources(1, &source);
        // The pointer is good only until the pool grows again, so callers must not keep it. A
        // source of 0 means that the pool is full or the driver gave none.
        return source != 0 ? &channels.emplace_back(Channel{source}) : nullptr;
    }

    ALuint BufferOf(const std::shared_ptr<const Engine::Waveform>& waveform) {
        // The map's key shares ownership of the waveform, so its address cannot pass to another
        // one while the buffer exists. A new entry starts at 0, which is never the name of a
        // generated buffer.
        ALuint& buffer = buffers[waveform];
        if (buffer == 0) {
            const std::span samples(waveform->samples);
            alGenBuffers(1, &buffer);
            alBufferData(buffer, waveform->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                         static_cast<ALsizei>(samples.size_bytes()), waveform->sampleRate);
        }
        return buffer;
    }

    ALCdevice* device;
    ALCcontext* context;
    std::vector<Channel> channels;
    std::map<std::shared_ptr<const Engine::Waveform>, ALuint> buffers;
};

/// Every driver that OpenAL tries in vain complains on standard error, which is the game's error log. Where the log
/// cannot be set aside and brought back, the complaints are let through rather than risk losing it.
ALCdevice* OpenDefaultDeviceQuietly() {
    const int errorLog = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    // Standard error is replaced last, and only when a duplicate exists to restore it from.
    const bool silenced = errorLog >= 0 && nowhere >= 0 && dup2(nowhere, STDERR_FILENO) >= 0;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (silenced)
        dup2(errorLog, STDERR_FILENO);
    for (const int file : {nowhere, errorLog})
        if (file >= 0)
            close(file);
    return device;
}

// Takes over the device: it passes to the new object, or is closed if no context can be made. A
// null device gives null, so callers can hand over the result of opening unchecked.
std::unique_ptr<SoundDevice> Adopt(ALCdevice* device, const ALCint* attributes) {
    if (!device)
        return nullptr;
    if (ALCcontext* context = alcCreateContext(device, attributes))
        return std::make_unique<OpenAlDevice>(device, context);
    alcCloseDevice(device);
    return nullptr;
}

}

std::unique_ptr<SoundDevice> SoundDevice::Open() {
    auto sound = Adopt(OpenDefaultDeviceQuietly(), nullptr);
    if (!sound)
        Engine::Log::Info("There is no sound device, so the game will be silent.");
    return sound;
}

std::unique_ptr<SoundDevice> SoundDevice::OpenLoopback(int sampleRate) {
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    return Adopt(alcLoopbackOpenDeviceSOFT(nullptr), attributes);
}

}
