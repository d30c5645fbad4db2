#pragma once

#include "audio/players/SFXClip.h"
#include "levels/hud/ScreenMusic.h"
#include "levels/perks/Perk.h"

namespace PavroKit::KUI {
class UIElement;
class UIElementsGroup;
}

namespace PavroKit::Roguelike {

class PerkCard;
class PerksGroup;

/// Shows the offers of `PerksHandler` with the game paused, and concludes each with the card that is tapped.
/// Its object has to stay active while the screen is hidden.
class PerkSelectionScreen final : public Component {
    ENGINE_TYPE(PerkSelectionScreen, Component);

public:
    struct CardReferences {
        ENGINE_RECORD(CardReferences);

        Ref<PerkCard> card;
        /// Inactive while the offer has no perk for the card.
        Ref<SceneObject> holder;
        Ref<KUI::UIElement> uie;
    };

    /// Pauses the game at once, but lets the last offer finish hiding first.
    void Show(PerkSpan perks);
    void ChangeVisibleCards(PerkSpan perks);
    void Hide();
    void ConcludeDisplayedOffer(int selectedPerkIndex);
    /// The same, unless a choice has been made already.
    void OnCardClicked(int perkIndex);

    Event<const PerkList&>& OnAboutToShow() { return onAboutToShow; }
    Event<const PerkList&>& OnShow() { return onShow; }
    Event<>& OnHide() { return onHide; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void OnOfferDisplayOrder(const PerkList& perks, const Ref<PerksGroup>& group);
    Routine Showing(PerkList perks);
    Routine BlockTouchesDuringIntro();
    Routine ChangingCards(PerkList perks);
    void FillCards(PerkSpan perks);
    void SetRaycasting(bool raycasting) const;

    Ref<KUI::UIElementsGroup> myUIEG;
    std::vector<CardReferences> cards;
    /// The only group whose offers it shows; none for every group.
    Ref<PerksGroup> perksGroup;
    float blockTouchOnShowDuration = 2;
    SFXClips showAudio;
    SFXClips hideAudio;
    SFXClips changeCardsAudio;
    /// Successive offers take turns with them.
    std::vector<Ref<AudioClip>> tracks;
    float trackVolume = 0.5f;
    Event<const PerkList&> onAboutToShow;
    Event<const PerkList&> onShow;
    Event<> onHide;

    bool isVisible = false;
    /// Stays set until the hiding animation has ended.
    bool isUIEGVisible = false;
    ScreenMusic music;
    RoutineHandle showing;
    RoutineHandle intro;
};

}
