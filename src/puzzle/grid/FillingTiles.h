#pragma once

#include "audio/players/SFXClip.h"
#include "puzzle/grid/SpecialTiles.h"

namespace Engine {
class Image;
class Slider;
class Sprite;
}

namespace PavroKit::Puzzle {

/// Fills with agents of its colour, drains with others, and decays when the right ones stay away.
class FillingTile : public SpecialTile {
    ENGINE_TYPE(FillingTile, SpecialTile);

public:
    /// What a later visit to the section takes over: how full it is, and the seconds until it decays, less than 0
    /// once it does.
    struct Fill {
        float progress;
        float decayIn;
    };

    /// From 0 to 1.
    float CurrentProgress() const { return curProgress; }
    Fill CurrentFill() const;
    /// In the first frame of a later visit, which comes a frame after the one in which the fill was taken.
    void ResumeFill(Fill fill);

protected:
    struct Rates {
        float increasePerAgent;
        float decreasePerAgent;
        float decayDelay;
        float decaySpeed;
    };

    explicit FillingTile(Rates defaults);

    /// Shows the fill that a later visit has taken over at once, rather than as if it were filling now.
    virtual void OnFillResumed() {}
    /// True for an agent of the right colour.
    bool Count(const Character& agent);
    /// Whether the wait since the last right agent is over.
    bool IsDecaying() const;
    /// One frame of decay; false while it is not due.
    bool Decay();

private:
    Ref<ColorID> requiredColor;
    float progressIncreasePerAgent;
    float progressDecreasePerAgent;
    float progressDecreseDelay;
    float progressDecreaseSpeed;

    float curProgress = 0;
    /// In game time, held in full so that a wait rebuilt after a long launch ends on the frame that it would have.
    double decreaseStartTime = 0;
};

/// What a section asks the player to fill. It swallows every agent, right or wrong.
class GoalTile final : public FillingTile {
    ENGINE_TYPE(GoalTile, FillingTile);

public:
    GoalTile()
        : FillingTile({.increasePerAgent = 0.1f, .decreasePerAgent = 0.2f, .decayDelay = 2, .decaySpeed = 0.3f}) {}

    void OnTileEnter(const Ref<Character>& agent) override;

protected:
    void OnCreated() override;
    void FrameUpdate() override;
    void OnFillResumed() override;

private:
    float releaseVFXDelay = 2;
    Ref<Engine::Slider> progressSlider;
    /// The share of the way that the slider goes in each frame.
    float progressBarLerpSpeed = 0.5f;
    SFXClip correctTriggerSFX;

    Ref<CrowdController> crowdController;
    Ref<VisualEffectsManager> effectsManager;
};

/// Holds a block open while it is full. Agents walk across it.
class KeyTile final : public FillingTile {
    ENGINE_TYPE(KeyTile, FillingTile);

public:
    KeyTile()
        : FillingTile({.increasePerAgent = 0.5f, .decreasePerAgent = 0.5f, .decayDelay = 3, .decaySpeed = 0.1f}) {}

    void OnTileEnter(const Ref<Character>& agent) override;
    void OpenTile() { SetOpened(true); }
    void CloseTile() { SetOpened(false); }

protected:
    void OnCreated() override;
    void FrameUpdate() override;
    /// A full key opens its gate before any agent can walk into it.
    void OnFillResumed() override;

private:
    void SetPressed(bool pressed);
    void SetOpened(bool opened, bool instant = false);

    Ref<DespawnerTile> blockTile;
    Ref<Engine::ParticleEffect> pressedVFX;
    /// Units a second.
    float animationLerpSpeed = 5;
    /// The local height of the open block. A closed one returns to 1.
    float unlockedYOffset = -1.891f;
    Ref<Engine::Image> lockIcon;
    Ref<Engine::Sprite> unlockedSprite;
    Ref<Engine::Sprite> lockedSprite;

    bool isOpened = false;
    bool isPressed = false;
    RoutineHandle blockMove;
};

}
