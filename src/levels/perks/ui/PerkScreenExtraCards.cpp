/*
 * Adds a row of three extra cards to the perk selection screen, driven by that screen's events.
 * Before the screen shows, both blocks of cards return to their normal places. On show the extra
 * perks are fetched, and a routine brings the cards in, either face down with a video button or
 * already revealed. A watched video marks the offer's group as revealed, then the main cards rise
 * and each extra card flies to its holder. Hiding the screen or disabling the component stops
 * whatever is still running. The perk lists filled on show are read by the later steps.
 */
#include "levels/perks/ui/PerkScreenExtraCards.h"

#include "ads/components/RVButton.h"
#include "audio/players/SFXPlayer.h"
#include "core/easing/Easing.h"
#include "core/logging/PavroDebugger.h"
#include "core/saving/PavroSaveSystem.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Rect.h"
#include "levels/perks/PerksHandler.h"
#include "levels/perks/ui/PerkCard.h"
#include "levels/perks/ui/PerkSelectionScreen.h"
#include "presentation/controls/KButton.h"
#include "presentation/kui/UIElement.h"
#include "presentation/kui/UIElementsGroup.h"
#include "presentation/motions/Interval.h"
#include "presentation/services/TouchBlocker.h"

namespace PavroKit::Roguelike {

namespace {

constexpr std::string_view revealBlocker = "revealingExtraCards";

// In real seconds.
constexpr float blockAppearanceDelay = 0.35f;
constexpr float makeRoomDuration = 0.35f;
// Card i waits i times this long, so the three set off at 0, 0.15 and 0.3 seconds.
constexpr float flightStagger = 0.15f;
constexpr float flightDuration = 0.8f;
// Counted from the start of the flights, not from their end: the first card lands at 0.8 seconds
// and the last at about 1.1, so a card can be tapped while it is still in the air.
constexpr float selectableDelay = 0.75f;

/// The share of its flight after which a card turns over.
constexpr float turnOverProgress = 0.15f;
constexpr float flightElasticity = 0.1f;

Vec3 PositionOf(const Ref<Engine::Rect>& rect) {
    return rect->Owner()->Position();
}

// Clears the card's offset from its parent, so the card has to be a child of its holder by then.
void SeatInHolder(SceneObject& card) {
    card.SetLocalPosition(Math::Zero);
    card.SetLocalScale(Math::One);
    card.SetLocalRotation(Math::Identity);
}

/// A save written before each group kept the reveals of its offers names the one offer whose extra cards were turned
/// over: the main perks, then the extra ones.
constexpr std::string_view earlierRevealedOfferKey = "PERK_SCREEN_EXTRA_CARDS_REVEALED_OFFER";

// Main perks "a" and "b" with the extra perk "c" give "a,b,c". The order counts, as the result is
// compared whole with the saved string.
std::string JoinIDs(PerkSpan mainPerks, PerkSpan extraPerks) {
    std::string ids;
    for (const PerkSpan perks : {mainPerks, extraPerks})
        for (const Ref<Perk>& perk : perks)
            fmt::format_to(std::back_inserter(ids), "{}{}", ids.empty() ? "" : ",", perk->ID());
    return ids;
}

}

ENGINE_DESCRIBE(PerkScreenExtraCards) {
    ENGINE_FIELD(perkSelectionScreen);
    ENGINE_FIELD(appearConditions);
    ENGINE_FIELD(offerAppearanceDelay);
    ENGINE_FIELD(revealBTN);
    ENGINE_FIELD(revealRVSource);
    ENGINE_FIELD(revealButtonUIE);
    ENGINE_FIELD(extraCardsAnimator);
    ENGINE_FIELD(cards);
    ENGINE_FIELD(cardAnimators);
    ENGINE_FIELD(cardButtons);
    ENGINE_FIELD(cardHolders);
    ENGINE_FIELD(cardsUIEG);
    ENGINE_FIELD(extraCardsTXTUIE);
    ENGINE_FIELD(topElements);
    ENGINE_FIELD(topElementsNormalPlacement);
    ENGINE_FIELD(topElementsUpperPlacement);
    ENGINE_FIELD(extraCardsElements);
    ENGINE_FIELD(extraCardsNormalPlacement);
    ENGINE_FIELD(extraCardsRevealedPlacement);
    ENGINE_FIELD(extraCardsTempParent);
    ENGINE_FIELD(extraCardsUnlockedAudio);
    ENGINE_FIELD(extraCardMoveAudio);
}

// The callback stays bound while the component is disabled, which is why OnVideoWatched checks for
// that itself.
void PerkScreenExtraCards::OnCreated() {
    revealBTN->Initialize(revealRVSource, {this, &PerkScreenExtraCards::OnVideoWatched});
}

void PerkScreenExtraCards::OnEnabled() {
    // The shortest list decides. With too few entries no event is subscribed, so the other methods
    // can index the lists up to cardsCount without checks.
    if (std::min({cards.size(), cardAnimators.size(), cardButtons.size(), cardHolders.size()}) < cardsCount)
        return PavroDebugger::Log("Perk Screen Extra Cards", "Each list of the cards needs three entries.",
                                  LogType::Error, this);

    perkSelectionScreen->OnAboutToShow().Add(this, &PerkScreenExtraCards::OnScreenAboutToShow);
    perkSelectionScreen->OnShow().Add(this, &PerkScreenExtraCards::OnScreenShow);
    perkSelectionScreen->OnHide().Add(this, &PerkScreenExtraCards::OnScreenHide);
}

void PerkScreenExtraCards::OnDisabled() {
    StopAnimating();
    if (!perkSelectionScreen)
        return;

    perkSelectionScreen->OnAboutToShow().Remove(this);
    perkSelectionScreen->OnShow().Remove(this);
    perkSelectionScreen->OnHide().Remove(this);
}

// Undoes the move of an earlier reveal. The screen raises this event before it makes its panel
// visible, so the jump is not seen.
void PerkScreenExtraCards::OnScreenAboutToShow() {
    topElements->Owner()->SetPosition(PositionOf(topElementsNormalPlacement));
    extraCardsElements->Owner()->SetPosition(PositionOf(extraCardsNormalPlacement));
}

void PerkScreenExtraCards::OnScreenShow(const PerkList& mainPerks) {
    cardsUIEG->ChangeVisibilityImmediate(false);
    extraCardsTXTUIE->ChangeVisibilityImmediate(false);
    extraCardsAnimator->Owner()->SetActive(false);

    // Copied, because the routine started below outlives the event. Its size also gives the index
    // of the first extra card.
    mainPerksList = mainPerks;
    extraPerksList.clear();
    // When the conditions fail, the offer is not expanded at all, and the elements hidden above
    // stay hidden.
    if (!appearConditions.Evaluate() || !PerksHandler::ExpandDisplayedOffer(cardsCount, extraPerksList, {}, true))
        return;
    const Ref<PerksGroup> group = PerksHandler::DisplayedOfferGroup();
    if (PavroSaveSystem::HasKey(earlierRevealedOfferKey)) {
        if (PavroSaveSystem::LoadString(earlierRevealedOfferKey) == JoinIDs(mainPerksList, extraPerksList))
            group->KeepExpansionRevealed();
        // Deleted whether or not the offer matched, so the old key is consulted once.
        PavroSaveSystem::DeleteKey(earlierRevealedOfferKey);
    }
    StartRoutine(Showing(group->IsExpansionRevealed()));
}

Routine PerkScreenExtraCards::Showing(bool isRevealed) {
    // The selection screen holds the time scale at zero while it is up, hence real seconds in all
    // the waits here.
    co_await Engine::RealSeconds(offerAppearanceDelay);
    if (isRevealed) {
        co_await StartRoutine(ShowingRevealed());
        co_return;
    }

    SetCardsInteractable(false);
    PopulateCards();
    // Both a reveal and a hide leave this animator disabled, so it has to be switched on again for
    // each offer.
    extraCardsAnimator->SetEnabled(true);
    revealBTN->SetInteractable(true);
    cardsUIEG->ChangeVisibility(true);
    // Hidden at once and then shown, so that the button's appearance starts from the hidden state.
    revealButtonUIE->ChangeVisibilityImmediate(false);
    revealButtonUIE->ChangeVisibility(true);
    co_await Engine::RealSeconds(blockAppearanceDelay);

    extraCardsAnimator->Owner()->SetActive(true);
    extraCardsTXTUIE->ChangeVisibilityImmediate(true);
    extraCardsAnimator->Play("Three Cards - Start");
}

// The extra cards continue the numbering of the main ones: after three main perks they report 3, 4
// and 5. Needs extraPerksList to be filled for the current offer.
void PerkScreenExtraCards::PopulateCards() {
    const int mainPerksCount = static_cast<int>(mainPerksList.size());
    for (int i = 0; i < cardsCount; ++i)
        cards[i]->Populate(extraPerksList[i], true,
                           {this, [this, index = mainPerksCount + i] { perkSelectionScreen->OnCardClicked(index); }});
}

Routine PerkScreenExtraCards::ShowingRevealed() {
    // As the reveal left them: the main cards raised, and the extra ones in their places, turning face up.
    SetCardsInteractable(false);
    PopulateCards();
    revealBTN->SetInteractable(false);
    revealButtonUIE->ChangeVisibilityImmediate(false);
    topElements->Owner()->SetPosition(PositionOf(topElementsUpperPlacement));
    extraCardsElements->Owner()->SetPosition(PositionOf(extraCardsRevealedPlacement));
    extraCardsAnimator->Owner()->SetActive(true);
    extraCardsAnimator->SetEnabled(true);
    // The same state that Revealing fades to, so a returning offer ends up looking like one that
    // has just been revealed.
    extraCardsAnimator->Play("Three Cards - End");
    for (int i = 0; i < cardsCount; ++i) {
        SeatInHolder(*cards[i]->Owner());
        cardAnimators[i]->SetEnabled(true);
        cardAnimators[i]->Play("Reveal");
    }
    cardsUIEG->ChangeVisibility(true);
    co_await Engine::RealSeconds(selectableDelay);

    extraCardsAnimator->SetEnabled(false);
    SetCardsInteractable(true);
}

void PerkScreenExtraCards::OnVideoWatched() {
    revealBTN->SetInteractable(false);
    // The reward may come after the offer has gone.
    if (!IsActiveAndEnabled() || !cardsUIEG->Visible)
        return;
    // Marked before the animation starts, so an offer that is closed in the middle of its reveal
    // still comes back face up.
    if (const Ref<PerksGroup> group = PerksHandler::DisplayedOfferGroup())
        group->KeepExpansionRevealed();
    StartRoutine(Revealing());
}

Routine PerkScreenExtraCards::Revealing() {
    // Held until the end of this routine. If the routine is cut short, StopAnimating lifts the
    // block.
    TouchBlocker::Block(revealBlocker);
    SFXPlayer::Play(extraCardsUnlockedAudio);
    extraCardsAnimator->CrossFade("Three Cards - End", 0.1f);
    revealButtonUIE->ChangeVisibility(false);
    extraCardsTXTUIE->ChangeVisibility(false);

    for (const Interval rise(makeRoomDuration, true); rise.IsRunning();) {
        topElements->Owner()->SetPosition(Math::Lerp(PositionOf(topElementsNormalPlacement),
                                                     PositionOf(topElementsUpperPlacement),
                                                     MotionFormulas::EaseOut(rise.Progress(), 2)));
        co_await Engine::NextFrame();
    }
    // The last step of the loop falls a little short of the end, so the final place is set
    // exactly.
    topElements->Owner()->SetPosition(PositionOf(topElementsUpperPlacement));

    // Switched off before the flights, as it could otherwise write over the transforms that they
    // set.
    extraCardsAnimator->SetEnabled(false);
    MoveHoldersFromUnderCards();
    for (int i = 0; i < cardsCount; ++i)
        flights[i] = StartRoutine(FlyToHolder(i));
    co_await Engine::RealSeconds(selectableDelay);

    SetCardsInteractable(true);
    TouchBlocker::Unblock(revealBlocker);
}

// Moves the holders while the cards stay where they are seen: the cards wait under another parent
// during the move, then join their holders again. If the block goes up by 200 units, a card that
// sat in its holder is now 200 below it, and that offset is what FlyToHolder brings down to zero.
// This counts on SetParent keeping a card's place in the world.
void PerkScreenExtraCards::MoveHoldersFromUnderCards() {
    for (int i = 0; i < cardsCount; ++i)
        cards[i]->Owner()->SetParent(extraCardsTempParent->Owner());
    extraCardsElements->Owner()->SetPosition(PositionOf(extraCardsRevealedPlacement));
    for (int i = 0; i < cardsCount; ++i)
        cards[i]->Owner()->SetParent(cardHolders[i]->Owner());
}

Routine PerkScreenExtraCards::FlyToHolder(int index) {
    const Ref<SceneObject> card = cards[index]->Owner();
    // The starting pose is relative to the holder, so it must be read after
    // MoveHoldersFromUnderCards.
    const Vec3 startPosition = card->LocalPosition();
    const Vec3 startScale = card->LocalScale();
    const Quat startRotation = card->LocalRotation();
    if (index > 0)
        co_await Engine::RealSeconds(static_cast<float>(index) * flightStagger);

    SFXPlayer::Play(extraCardMoveAudio);
    const Interval flight(flightDuration, true);
    for (bool isTurnedOver = false;; co_await Engine::NextFrame()) {
        // Counts as 1 once the time is up, so a long frame that skips the rest of the flight still
        // turns the card over before the loop ends. Normally the turn comes after 0.15 of 0.8
        // seconds, or 0.12 seconds.
        const float progress = flight.IsRunning() ? flight.Progress() : 1;
        // The exchange lets the turn start once per flight, and is not reached before the
        // threshold.
        if (progress > turnOverProgress && !std::exchange(isTurnedOver, true)) {
            cardAnimators[index]->SetEnabled(true);
            cardAnimators[index]->Play("Reveal");
        }
        if (!flight.IsRunning())
            break;

        // Elastic easing goes past 1 before it settles, hence the unclamped interpolation: a value
        // of 1.05 puts the card 5% beyond its holder, where clamping would cut the bounce off.
        const float eased = MotionFormulas::EaseOutElastic(progress, flightElasticity);
        card->SetLocalPosition(Math::LerpUnclamped(startPosition, Math::Zero, eased));
        card->SetLocalScale(Math::LerpUnclamped(startScale, Math::One, eased));
        card->SetLocalRotation(Math::SlerpUnclamped(startRotation, Math::Identity, eased));
    }
    SeatInHolder(*card);
}

void PerkScreenExtraCards::OnScreenHide() {
    for (const auto& element :
         std::initializer_list<Ref<KUI::KUIElementBase>>{cardsUIEG, extraCardsTXTUIE, revealButtonUIE})
        if (element->Visible)
            element->ChangeVisibility(false);

    for (const Ref<Engine::Animator>& animator : cardAnimators)
        animator->SetEnabled(false);
    extraCardsAnimator->SetEnabled(false);
    StopAnimating();
}

void PerkScreenExtraCards::StopAnimating() {
    // A card that stopped in mid-air would lie there in the next offer.
    for (int i = 0; i < cardsCount; ++i)
        if (flights[i].IsRunning())
            SeatInHolder(*cards[i]->Owner());
    // Has to follow the loop, which finds the cards in mid-air by their running flights.
    StopAllRoutines();
    // Reached on each hide and disable, whether or not a reveal was running.
    TouchBlocker::Unblock(revealBlocker);
}

void PerkScreenExtraCards::SetCardsInteractable(bool interactable) const {
    for (const Ref<KButton>& button : cardButtons)
        button->SetInteractable(interactable);
}

}
