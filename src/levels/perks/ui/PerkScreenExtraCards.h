#pragma once

#include "audio/players/SFXClip.h"
#include "levels/perks/Perk.h"

namespace Engine {
class Animator;
class Rect;
}

namespace PavroKit {
class KButton;
namespace Ads {
class RVButton;
}
namespace KUI {
class UIElement;
class UIElementsGroup;
}
}

namespace PavroKit::Roguelike {

class PerkCard;
class PerkSelectionScreen;

/// Three more cards for an offer, which lie face down until a rewarded video turns them over. Their perks are drawn
/// when the screen first shows the offer, watched or not, and are stored with it.
///
/// The video is watched once for an offer: its group keeps the cards that it turned over so, and whenever the offer
/// comes back they come back face up.
class PerkScreenExtraCards final : public Component {
    ENGINE_TYPE(PerkScreenExtraCards, Component);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static constexpr int cardsCount = 3;

    void OnScreenAboutToShow();
    void OnScreenShow(const PerkList& mainPerks);
    void OnScreenHide();
    void OnVideoWatched();

    Routine Showing(bool isRevealed);
    void PopulateCards();
    Routine Revealing();
    Routine ShowingRevealed();
    void MoveHoldersFromUnderCards();
    Routine FlyToHolder(int index);
    void StopAnimating();
    void SetCardsInteractable(bool interactable) const;

    Ref<PerkSelectionScreen> perkSelectionScreen;
    ConditionsGroup appearConditions;
    float offerAppearanceDelay = 1.5f;

    Ref<Ads::RVButton> revealBTN;
    std::string revealRVSource = "perks_reroll";
    Ref<KUI::UIElement> revealButtonUIE;

    /// Animates the three cards as one block, until they are revealed.
    Ref<Engine::Animator> extraCardsAnimator;
    // Each of these lists has one entry per card.
    std::vector<Ref<PerkCard>> cards;
    std::vector<Ref<Engine::Animator>> cardAnimators;
    std::vector<Ref<KButton>> cardButtons;
    std::vector<Ref<Engine::Rect>> cardHolders;
    Ref<KUI::UIElementsGroup> cardsUIEG;
    Ref<KUI::UIElement> extraCardsTXTUIE;

    /// The main cards, which move up to make room.
    Ref<Engine::Rect> topElements;
    Ref<Engine::Rect> topElementsNormalPlacement;
    Ref<Engine::Rect> topElementsUpperPlacement;
    Ref<Engine::Rect> extraCardsElements;
    Ref<Engine::Rect> extraCardsNormalPlacement;
    Ref<Engine::Rect> extraCardsRevealedPlacement;
    Ref<Engine::Rect> extraCardsTempParent;

    SFXClips extraCardsUnlockedAudio;
    SFXClips extraCardMoveAudio;

    PerkList mainPerksList;
    PerkList extraPerksList;
    std::array<RoutineHandle, cardsCount> flights;
};

}
