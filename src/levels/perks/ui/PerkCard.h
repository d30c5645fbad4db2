#pragma once

#include "levels/perks/Perk.h"

namespace Engine {
class Animator;
class CanvasGroup;
class Image;
class Label;
}

namespace PavroKit {
class KButton;
class UISkinReceiver;
namespace KUI {
class UIElement;
}
}

namespace PavroKit::Roguelike {

/// Shows one perk, as an offer or as applied. Every widget is optional, and so is the `KButton` on its object.
class PerkCard : public Component {
    ENGINE_TYPE(PerkCard, Component);

public:
    void Populate(Ref<Perk> perk, bool displayAsOffer, Callback<> onClicked);
    /// None once the card has been disabled.
    const Ref<Perk>& DisplayedPerk() const { return displayedPerk; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    virtual void OnPopulate(const Perk& /*perk*/, bool /*displayAsOffer*/) {}

private:
    void ReleasePerk();

    Ref<Engine::Label> title;
    Ref<Engine::Image> icon;
    Ref<Engine::Label> description;
    Ref<UISkinReceiver> skinReceiver;

    Ref<Perk> displayedPerk;
    Ref<KButton> myButton;
    Callback<> onClick;
};

/// A card with one star for each level that its perk can reach.
class PerkCardWithStars final : public PerkCard {
    ENGINE_TYPE(PerkCardWithStars, PerkCard);

protected:
    void OnPopulate(const Perk& perk, bool displayAsOffer) override;

private:
    std::vector<Ref<SceneObject>> dimmedStarHolders;
    std::vector<Ref<Engine::CanvasGroup>> litStarHolders;
    /// Only the star that an offer would light is shown.
    std::vector<Ref<Engine::CanvasGroup>> comingStarHolders;
};

/// Lays a card face down each time that it shows, and turns it over a little later.
class PerkCardRevealAnimator final : public Component {
    ENGINE_TYPE(PerkCardRevealAnimator, Component);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void StartReveal();
    Routine Reveal();

    Ref<Engine::Animator> animator;
    Ref<KUI::UIElement> myUIE;
    std::string idleFlippedAnimationName = "Idle Flipped";
    std::string revealAnimationName = "Reveal";
    float revealAnimationDelay = 1.5f;

    RoutineHandle reveal;
};

}
