/*
 * Keeps recent inputs in named tracks and retries buffered actions. RegisterInput stamps a value
 * and appends it to its track, and readers get the oldest one while it is still fresh. Disabling
 * inputs blocks reads and announcements but not recording, and enabling announces the tracks that
 * can answer with a value. ActionBuffer works apart from the tracks, with one retry routine per
 * hash.
 */
#include "combat/input/InputTransmitter.h"

#include "core/influences/InfluenceReceiver.h"
#include "core/logging/PavroDebugger.h"
#include "core/routines/GeneralCoroutinePlayer.h"

namespace PavroKit {

namespace {

struct InputTrack {
    /// Oldest first.
    std::vector<InputTransmitter::Input> ActiveInputs;
    // Measured against the real clock, like RegisteredTime.
    float InputsLifeTime = 0;
    int MaxActiveInputs = 0;

    void DropOldest() { ActiveInputs.erase(ActiveInputs.begin()); }
};

void DisableInputs();
void EnableInputs();

struct TransmitterState {
    std::vector<std::string> inputTrackIds;
    std::map<std::string, InputTrack, std::less<>> inputTracks;
    InfluenceReceiver<bool> inputDisablers{AlwaysReplace, &DisableInputs, nullptr, &EnableInputs};
    bool inputsEnabled = true;

    Event<std::string_view> onTrackReceivedInput;
    Event<> onInputsDisabled;
    Event<> onInputsEnabled;
};

TransmitterState& Transmitter() {
    return Engine::Global<TransmitterState>();
}

InputTrack* FindTrack(std::string_view trackId) {
    const auto found = Transmitter().inputTracks.find(trackId);
    return found != Transmitter().inputTracks.end() ? &found->second : nullptr;
}

void DisableInputs() {
    // The exchange lets the event through only on the change from enabled to disabled.
    if (std::exchange(Transmitter().inputsEnabled, false))
        Transmitter().onInputsDisabled.Raise();
}

void EnableInputs() {
    TransmitterState& state = Transmitter();
    // The flag has to be true before the tracks are checked below, because GetTrackInput answers
    // empty while inputs are disabled.
    if (std::exchange(state.inputsEnabled, true))
        return;

    state.onInputsEnabled.Raise();
    // A copy, because a listener may register a track.
    for (const std::string& trackId : std::vector(state.inputTrackIds))
        if (InputTransmitter::GetTrackInput(trackId).Value.has_value())
            state.onTrackReceivedInput.Raise(trackId);
}

struct BufferState {
    std::unordered_map<int, RoutineHandle> buffers;
};

Routine Retry(int actionHash, std::function<bool()> action, float duration) {
    const float endTime = Time::Now() + duration;
    // The action is tried before each wait. A duration of 0 ends the loop before any try.
    while (Time::Now() < endTime) {
        if (action()) {
            ActionBuffer::RemoveBuffer(actionHash);
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

}

void InputTransmitter::RegisterInputTrack(std::string_view trackId, float inputsLifetime, int maxActiveInputs) {
    // An existing track keeps its lifetime, limit and inputs. The id is listed only on first
    // registration, so that enabling does not announce a track twice.
    if (Transmitter().inputTracks.emplace(trackId, InputTrack{{}, inputsLifetime, maxActiveInputs}).second)
        Transmitter().inputTrackIds.emplace_back(trackId);
    else
        PavroDebugger::Log("Input Transmitter", "Input was already registered, no need to register again.",
                           LogType::Verbose);
}

void InputTransmitter::RegisterInput(std::string_view trackId, std::any value) {
    InputTrack* track = FindTrack(trackId);
    if (!track)
        return;

    track->ActiveInputs.push_back({std::move(value), Time::RealNow()});
    // The newest input wins: with a limit of 2, a third one pushes out the first. With a limit of
    // 0 nothing is kept.
    if (std::ssize(track->ActiveInputs) > track->MaxActiveInputs)
        track->DropOldest();
    if (Transmitter().inputsEnabled)
        OnTrackReceivedInput().Raise(trackId);
}

InputTransmitter::Input InputTransmitter::GetTrackInput(std::string_view trackId) {
    InputTrack* track = FindTrack(trackId);
    // Inputs stored while disabled stay in the track; they are just not handed out.
    if (!Transmitter().inputsEnabled || !track || track->ActiveInputs.empty())
        return {};

    const Input& oldest = track->ActiveInputs.front();
    // The limit is inclusive: an input from second 10 with a lifetime of 0.5 is still valid at
    // 10.5.
    if (Time::RealNow() <= oldest.RegisteredTime + track->InputsLifeTime)
        return oldest;

    track->DropOldest();
    return {};
}

InputTransmitter::Input InputTransmitter::ConsumeTrackInput(std::string_view trackId) {
    Input input = GetTrackInput(trackId);
    // GetTrackInput may have dropped an expired input already, so without this check a second one
    // would be lost, or an empty list erased from.
    if (input.Value.has_value())
        FindTrack(trackId)->DropOldest();
    return input;
}

void InputTransmitter::ClearTrackInputs(std::string_view trackId) {
    if (InputTrack* track = FindTrack(trackId))
        track->ActiveInputs.clear();
}

void InputTransmitter::AddInputDisabler(std::string_view disablerId) {
    Transmitter().inputDisablers.AddInfluence(disablerId, true);
}

void InputTransmitter::RemoveInputDisabler(std::string_view disablerId) {
    Transmitter().inputDisablers.RemoveInfluence(disablerId);
}

Event<std::string_view>& InputTransmitter::OnTrackReceivedInput() {
    return Transmitter().onTrackReceivedInput;
}

Event<>& InputTransmitter::OnInputsDisabled() {
    return Transmitter().onInputsDisabled;
}

Event<>& InputTransmitter::OnInputsEnabled() {
    return Transmitter().onInputsEnabled;
}

void ActionBuffer::Buffer(int actionHash, std::function<bool()> action, float duration) {
    // Stops the earlier routine, so that the old action is no longer tried once a new one takes
    // its hash.
    RemoveBuffer(actionHash);
    const RoutineHandle routine =
        GeneralCoroutinePlayer::StartCoroutine(Retry(actionHash, std::move(action), duration));
    Engine::Global<BufferState>().buffers[actionHash] = routine;
}

void ActionBuffer::RemoveBuffer(int actionHash) {
    // The entry leaves the map before its routine is stopped. An unknown hash yields an empty node
    // and nothing happens.
    if (const auto entry = Engine::Global<BufferState>().buffers.extract(actionHash))
        entry.mapped().Stop();
}

}
