#include "levels/perks/ui/PerkCard.h"

#include "engine/animation/Animator.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "presentation/controls/KButton.h"
#include "presentation/kui/UIElement.h"
#include "presentation/skins/UISkin.h"

namespace PavroKit::Roguelike {

namespace {

/// The first `count` holders take their place in the row, and those that `isLit` picks are seen.
void ShowStars(std::span<const Ref<Engine::CanvasGroup>> holders, int count, std::predicate<int> auto isLit) {
    for (int i = 0; i < std::ssize(holders); ++i) {
        holders[i]->Owner()->SetActive(i < count);
        holders[i]->SetAlpha(isLit(i) ? 1.f : 0.f);
    }
}

}

ENGINE_DESCRIBE(PerkCard) {
    ENGINE_FIELD(title);
    ENGINE_FIELD(icon);
    ENGINE_FIELD(description);
    ENGINE_FIELD(skinReceiver);
}

void PerkCard::OnCreated() {
    myButton = GetComponent<KButton>();
}

void PerkCard::OnEnabled() {
    if (myButton)
        myButton->onClick.Add(this, [this] { onClick(); });
}

void PerkCard::OnDisabled() {
    if (myButton)
        myButton->onClick.Remove(this);
    ReleasePerk();
}

void PerkCard::Populate(Ref<Perk> perk, bool displayAsOffer, Callback<> onClicked) {
    ReleasePerk();
    displayedPerk = perk;
    onClick = std::move(onClicked);
    perk->LoadIcons();

    if (title)
        title->SetText(displayAsOffer ? perk->OfferDisplayName() : perk->AppliedDisplayName());
    if (description)
        description->SetText(displayAsOffer ? perk->OfferDescription() : perk->AppliedDescription());
    if (icon)
        icon->SetSprite(displayAsOffer ? perk->GetLoadedOfferIcon() : perk->GetLoadedAppliedIcon());
    if (skinReceiver)
        skinReceiver->ApplySkin(displayAsOffer ? perk->OfferSkin() : perk->AppliedSkin());
    OnPopulate(*perk, displayAsOffer);
}

void PerkCard::ReleasePerk() {
    if (const Ref<Perk> perk = std::exchange(displayedPerk, nullptr))
        perk->ReleaseIcons();
}

ENGINE_DESCRIBE(PerkCardWithStars) {
    ENGINE_FIELD(dimmedStarHolders);
    ENGINE_FIELD(litStarHolders);
    ENGINE_FIELD(comingStarHolders);
}

void PerkCardWithStars::OnPopulate(const Perk& perk, bool displayAsOffer) {
    const int starsCount = perk.UnlimitedApplies() ? 0 : perk.MaxAppliesCount();
    const int level = perk.AppliesCount();

    for (int i = 0; i < std::ssize(dimmedStarHolders); ++i)
        dimmedStarHolders[i]->SetActive(i < starsCount);
    ShowStars(litStarHolders, starsCount, [&](int star) { return star < level; });
    ShowStars(comingStarHolders, starsCount, [&](int star) { return displayAsOffer && star == level; });
}

ENGINE_DESCRIBE(PerkCardRevealAnimator) {
    ENGINE_FIELD(animator);
    ENGINE_FIELD(myUIE);
    ENGINE_FIELD(idleFlippedAnimationName).Asks(Engine::AnimatorNames::states);
    ENGINE_FIELD(revealAnimationName).Asks(Engine::AnimatorNames::states);
    ENGINE_FIELD(revealAnimationDelay);
}

void PerkCardRevealAnimator::OnEnabled() {
    if (myUIE->Visible)
        StartReveal();
    myUIE->OnShow.Add(this, &PerkCardRevealAnimator::StartReveal);
}

void PerkCardRevealAnimator::OnDisabled() {
    if (myUIE)
        myUIE->OnShow.Remove(this);
}

void PerkCardRevealAnimator::StartReveal() {
    reveal.Stop();
    reveal = StartRoutine(Reveal());
}

Routine PerkCardRevealAnimator::Reveal() {
    animator->Play(idleFlippedAnimationName);
    co_await Engine::RealSeconds(revealAnimationDelay);
    animator->Play(revealAnimationName);
}

}
