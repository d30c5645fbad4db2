#pragma once

#include "ai/agents/Enemy.h"
#include "combat/actors/PlayableActor.h"
#include "combat/actors/SceneReferences.h"
#include "combat/health/Healthy.h"
#include "engine/input/Input.h"
#include "engine/storage/Store.h"
#include "levels/shop/views/InRunShopCard.h"
#include "levels/waves/WaveSurvivorLevelManager.h"
#include "play/Game.h"

namespace Testing {

/// The survivor game, with a simple player who has only the pointer: it circles the field, keeps away from what comes
/// near, takes the first perk of each offer, buys what it sees and can afford, and merges what it can.
class Survivor : public Game {
public:
    using Waves = PavroKit::GameTemplates::Action::WaveSurvivorLevelManager;

    using Game::Game;

    static Waves& Level() { return *Engine::Scenes::Find<Waves>(); }

    void AwaitLevel(std::string_view level) {
        ASSERT_TRUE(RunUntilScene(level));
        RunFor(1);
    }

    /// Plays until one of the screens shows, and gives its name; nothing when the time runs out.
    std::string_view PlayUntil(std::initializer_list<std::string_view> screens, float limit = 400) {
        for (const float end = Engine::Time::RealNow() + limit; Engine::Time::RealNow() < end;) {
            for (const std::string_view screen : screens) {
                if (Shows(screen)) {
                    LetGo();
                    return screen;
                }
            }
            if (Shows("Perk Offer"))
                Choose("Choice 1/Card");
            else if (Shows("Shop"))
                GoShopping();
            else if (Shows("Revive Popup"))
                Choose("Decline");
            else
                Steer();
        }
        return {};
    }

    /// Taps a button, and waits for its screen to go.
    void Choose(std::string_view button) {
        LetGo();
        TapWhenReady(*this, button);
        RunFor(0.4f);
    }

    /// Gives whether there was anything on the screen to buy.
    bool BuySomething() {
        for (const auto& card : Engine::Scenes::FindAll<PavroKit::Roguelike::InRunShopCard>()) {
            const auto buy = card->Owner()->FindDescendant("Buy");
            if (!buy->FindChild("Shade")->IsActiveSelf() && CanTap(buy)) {
                Tap(*this, buy);
                RunFor(1);
                if (!Shows("Slots Full Popup"))
                    return true;
                Choose("Slots Full Popup/Window/Close");
            }
        }
        return false;
    }

    bool standsStill = false;
    int merges = 0;

private:
    void LetGo() {
        if (Engine::Input::IsPointerHeld())
            Release(*this);
    }

    void GoShopping() {
        LetGo();
        RunFor(4);
        while (BuySomething()) {
        }
        if (Shows("Merge All")) {
            Choose("Merge All");
            ++merges;
        }
        Choose("Next Wave");
    }

    void Steer() {
        const Engine::Vec2 centre = Engine::Screen::Size() * Engine::Vec2(0.5f, 0.3f);
        if (!Engine::Input::IsPointerHeld())
            Press(*this, centre);
        // Short of the rim, beyond which the stick would trail after the pointer.
        const float tilt = standsStill ? 0 : Engine::Screen::Size().x / 17;
        const Engine::Vec3 heading = Heading();
        MovePointer(*this, centre + Engine::Vec2(heading.x, heading.z) * tilt);
        Step(8);
    }

    static Engine::Vec3 Heading() {
        namespace Math = Engine::Math;
        const Engine::Vec3 position = PavroKit::SceneReferences::Player()->Owner()->Position();
        const Engine::Vec3 outwards = Math::Normalized(position + Math::Right * 0.1f);
        Engine::Vec3 heading = Math::Cross(Math::Up, outwards) + outwards * (6 - Math::Length(position)) * 0.15f;
        for (const auto& enemy : Engine::Scenes::FindAll<PavroKit::AI3::Enemy>()) {
            const Engine::Vec3 away = position - enemy->Owner()->Position();
            if (const float distance = Math::Length(away); distance < 4 && enemy->Owner()->Layer() != 0)
                heading += Math::Normalized(away) * (4 - distance) * 0.6f;
        }
        return Math::Normalized(heading);
    }
};

}
