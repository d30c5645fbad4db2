#pragma once

#include "core/influences/IdSet.h"

namespace PavroKit {

/// Something that plays and stops, and that several callers can pause at once: it resumes when the last one lets go.
class IPavroPlayable {
public:
    virtual ~IPavroPlayable() = default;

    /// While paused, the play waits for the last `Resume`.
    void Play();
    /// Does nothing unless it is playing, so a paused one still plays again after the last `Resume`.
    void Stop();
    /// A paused one stays still after the last `Resume`, unless `Play` is called again.
    void StopEvenIfPaused();
    void Pause(std::string_view pauserID);
    void Resume(std::string_view pauserID);

    /// False while paused.
    bool IsPlaying() const { return shouldBePlaying && !IsPaused(); }
    bool IsPaused() const { return !pausers.IsEmpty(); }
    bool ShouldBePlaying() const { return shouldBePlaying; }
    bool IsWaitingToBePlayed() const { return isWaitingToBePlayed; }
    const IdSet& Pausers() const { return pausers; }

protected:
    virtual void OnPlay() {}
    virtual void OnStop() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    /// Follows the `OnPlay` of a play that had to wait for the last `Resume`.
    virtual void OnResumeIntoPlay() {}

private:
    /// Comes before each of the five hooks, so that a base class can act without its subclasses having to call it.
    virtual void ApplyPlayState([[maybe_unused]] bool playing) {}

    bool shouldBePlaying = false;
    bool isWaitingToBePlayed = false;
    IdSet pausers;
};

}
