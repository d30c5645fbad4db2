#pragma once

#include "core/Core.h"

#include <any>

namespace PavroKit {

/// Named tracks that remember recent inputs for a while, and one switch that silences them all.
class InputTransmitter {
public:
    struct Input {
        /// Empty in the answer "there is none".
        std::any Value;
        /// In real seconds.
        float RegisteredTime = 0;
    };

    static void RegisterInputTrack(std::string_view trackId, float inputsLifetime, int maxActiveInputs);
    /// While inputs are disabled it is recorded, and announced once they are enabled again.
    static void RegisterInput(std::string_view trackId, std::any value);

    /// The track's oldest input. When that has expired it is dropped, and the answer is empty.
    static Input GetTrackInput(std::string_view trackId);
    static Input ConsumeTrackInput(std::string_view trackId);
    static void ClearTrackInputs(std::string_view trackId);

    static void AddInputDisabler(std::string_view disablerId);
    static void RemoveInputDisabler(std::string_view disablerId);

    static Event<std::string_view>& OnTrackReceivedInput();
    static Event<>& OnInputsDisabled();
    static Event<>& OnInputsEnabled();
};

/// Tries an action on every frame until it succeeds or its time is up, so that a press which comes early still counts.
class ActionBuffer {
public:
    /// The first try comes inside the call. It replaces what was buffered under that hash.
    static void Buffer(int actionHash, std::function<bool()> action, float duration);
    static void RemoveBuffer(int actionHash);
};

}
