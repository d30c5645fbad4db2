/*
 * Presents the offers that PerksHandler orders, with the time scale at zero, and hands back the
 * index of the chosen perk. An order opens a new showing, or swaps the cards in place if an offer
 * is already up. Two flags carry the state: isVisible says that an offer is open for a choice,
 * while isUIEGVisible also covers the hiding animation that follows. A new showing pauses the
 * game, waits for that animation, then fills the cards and raises its events.
 */
#include "levels/perks/ui/PerkSelectionScreen.h"

#include "audio/players/SFXPlayer.h"
#include "core/influences/TimeScaler.h"
#include "core/logging/PavroDebugger.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Canvas.h"
#include "levels/perks/PerksHandler.h"
#include "levels/perks/ui/PerkCard.h"
#include "presentation/kui/UIElement.h"
#include "presentation/kui/UIElementsGroup.h"
#include "presentation/services/TouchBlocker.h"

namespace PavroKit::Roguelike {

namespace {

constexpr std::string_view timeScaleID = "perksScren";
constexpr std::string_view introBlocker = "perkSelectionScreenIntro";
constexpr std::string_view cardChangeBlocker = "perkSelectionScreen";

}

ENGINE_DESCRIBE(PerkSelectionScreen::CardReferences) {
    ENGINE_FIELD(card);
    ENGINE_FIELD(holder);
    ENGINE_FIELD(uie);
}

ENGINE_DESCRIBE(PerkSelectionScreen) {
    ENGINE_FIELD(myUIEG);
    ENGINE_FIELD(cards);
    ENGINE_FIELD(perksGroup);
    ENGINE_FIELD(blockTouchOnShowDuration);
    ENGINE_FIELD(showAudio);
    ENGINE_FIELD(hideAudio);
    ENGINE_FIELD(changeCardsAudio);
    ENGINE_FIELD(tracks);
    ENGINE_FIELD(trackVolume);
    ENGINE_FIELD(onAboutToShow);
    ENGINE_FIELD(onShow);
    ENGINE_FIELD(onHide);
    ENGINE_METHOD(Hide);
    ENGINE_METHOD(ConcludeDisplayedOffer);
    ENGINE_METHOD(OnCardClicked);
}

void PerkSelectionScreen::OnEnabled() {
    // This is what ends the wait in Showing after a normal hide.
    myUIEG->OnHideComplete.Add(this, [this] { isUIEGVisible = false; });
    PerksHandler::OnOfferDisplayOrder().Add(this, &PerkSelectionScreen::OnOfferDisplayOrder);
}

void PerkSelectionScreen::OnDisabled() {
    if (myUIEG)
        myUIEG->OnHideComplete.Remove(this);
    PerksHandler::OnOfferDisplayOrder().Remove(this);
    // It would not hear a running hide end, and the next offer would wait for that for ever.
    isUIEGVisible = isVisible;
}

// The time scale control and the touch blocks are registered by name outside this object, so a
// screen destroyed during an offer would leave the game paused or deaf to touches.
void PerkSelectionScreen::OnDestroyed() {
    TimeScaler::RemoveTimeScaleControl(timeScaleID);
    TouchBlocker::Unblock(introBlocker);
    TouchBlocker::Unblock(cardChangeBlocker);
    if (isVisible && !tracks.empty())
        ScreenMusic::Stop();
}

void PerkSelectionScreen::OnOfferDisplayOrder(const PerkList& perks, const Ref<PerksGroup>& group) {
    if (perksGroup && perksGroup != group)
        return;

    if (isVisible)
        ChangeVisibleCards(perks);
    else
        Show(perks);
}

void PerkSelectionScreen::Show(PerkSpan perks) {
    if (perks.empty())
        return PavroDebugger::Log("Perks Selection Screen",
                                  "Perks list received is empty, will not display the screen.", LogType::Info);

    // Replaces a showing that is still waiting for the last hide, so of two orders in that time
    // only the newer one opens.
    showing.Stop();
    // The routine gets its own copy, since the span may point to a list that is gone by the time
    // it resumes.
    showing = StartRoutine(Showing({perks.begin(), perks.end()}));
}

Routine PerkSelectionScreen::Showing(PerkList perks) {
    TimeScaler::SetTimeScale(timeScaleID, 0);
    while (isUIEGVisible)
        co_await Engine::NextFrame();

    isVisible = isUIEGVisible = true;
    // The cards are filled before either event and before the panel appears, so the last offer's
    // perks are not seen.
    FillCards(perks);
    onAboutToShow.Raise(perks);
    myUIEG->ChangeVisibility(true);
    SFXPlayer::Play(showAudio);
    music.PlayNext(tracks, trackVolume);

    SetRaycasting(true);
    // An intro left over from a quickly concluded offer would otherwise lift the new block too
    // early.
    intro.Stop();
    intro = StartRoutine(BlockTouchesDuringIntro());
    onShow.Raise(perks);
}

Routine PerkSelectionScreen::BlockTouchesDuringIntro() {
    TouchBlocker::Block(introBlocker);
    co_await Engine::RealSeconds(blockTouchOnShowDuration);
    TouchBlocker::Unblock(introBlocker);
}

void PerkSelectionScreen::ChangeVisibleCards(PerkSpan perks) {
    StartRoutine(ChangingCards({perks.begin(), perks.end()}));
}

Routine PerkSelectionScreen::ChangingCards(PerkList perks) {
    TouchBlocker::Block(cardChangeBlocker);
    float hidingDuration = 0;
    for (const CardReferences& references : cards) {
        references.uie->ChangeVisibility(false);
        hidingDuration = std::max(hidingDuration, references.uie->HidingDuration);
    }
    // Waits for the slowest card: hiding times of 0.2, 0.5 and 0.3 seconds give a wait of 0.5, so
    // no card changes its perk in view.
    co_await Engine::RealSeconds(hidingDuration);

    FillCards(perks);
    SFXPlayer::Play(changeCardsAudio);
    for (const CardReferences& references : cards)
        references.uie->ChangeVisibility(true);
    TouchBlocker::Unblock(cardChangeBlocker);
}

// With three cards and two perks, the third holder is switched off. Perks beyond the number of
// cards get no card here.
void PerkSelectionScreen::FillCards(PerkSpan perks) {
    for (int i = 0; i < std::ssize(cards); ++i) {
        const bool isNeeded = i < std::ssize(perks);
        if (isNeeded)
            cards[i].card->Populate(perks[i], true, {this, [this, i] { OnCardClicked(i); }});
        cards[i].holder->SetActive(isNeeded);
    }
}

void PerkSelectionScreen::OnCardClicked(int perkIndex) {
    // Hide clears the flag at once, so a second tap on a card that is still fading out does
    // nothing. The extra cards report their taps here too.
    if (isVisible)
        ConcludeDisplayedOffer(perkIndex);
}

void PerkSelectionScreen::ConcludeDisplayedOffer(int selectedPerkIndex) {
    // Hidden first, so that a queued offer comes as a new showing and not as a change of cards.
    Hide();
    PerksHandler::ConcludeOffer(selectedPerkIndex);
}

void PerkSelectionScreen::Hide() {
    // Also cancels an offer that has paused the game but is still waiting to appear.
    showing.Stop();
    // The panel stays in view while it fades, so its input is cut off separately.
    SetRaycasting(false);
    myUIEG->ChangeVisibility(false);
    SFXPlayer::Play(hideAudio);
    ScreenMusic::Stop();
    TimeScaler::RemoveTimeScaleControl(timeScaleID);
    isVisible = false;
    onHide.Raise();
}

void PerkSelectionScreen::SetRaycasting(bool raycasting) const {
    if (const auto graphicRaycaster = GetComponent<Engine::Raycaster>())
        graphicRaycaster->SetEnabled(raycasting);
}

}
