#include "levels/perks/ui/AppliedPerksListUI.h"

#include "engine/ui/ScrollView.h"
#include "levels/perks/PerksHandler.h"
#include "presentation/services/InfoBubble.h"

namespace PavroKit::Roguelike {

ENGINE_DESCRIBE(AppliedPerksListUI) {
    ENGINE_FIELD(updateOnEnable);
    ENGINE_FIELD(autoUpdateOnChange);
    ENGINE_FIELD(resetScrollOnEnable);
    ENGINE_FIELD(cardsPool);
    ENGINE_FIELD(scrollRect);
    ENGINE_METHOD(FullyUpdateList);
}

void AppliedPerksListUI::InitializePool() {
    if (!cardsPool.IsInitialized())
        cardsPool.Initialize();
}

void AppliedPerksListUI::OnEnabled() {
    if (updateOnEnable)
        FullyUpdateList();
    if (resetScrollOnEnable && scrollRect)
        scrollRect->SetNormalizedPosition({0, 1});
    if (autoUpdateOnChange) {
        PerksHandler::OnPerkAppliedFirstTimeInSession().Add(this, &AppliedPerksListUI::AddCard);
        PerksHandler::OnPerkReapplied().Add(this, &AppliedPerksListUI::RefreshCard);
    }
}

void AppliedPerksListUI::OnDisabled() {
    PerksHandler::OnPerkAppliedFirstTimeInSession().Remove(this);
    PerksHandler::OnPerkReapplied().Remove(this);
}

void AppliedPerksListUI::FullyUpdateList() {
    InitializePool();
    const PerkList& perks = PerksHandler::AppliedPerks();
    for (; activeCards.size() > perks.size(); activeCards.pop_back())
        cardsPool.ReleaseUnit(activeCards.back().card);

    for (std::size_t i = 0; i < perks.size(); ++i) {
        if (i < activeCards.size()) {
            activeCards[i].perk = perks[i];
            Show(activeCards[i]);
        } else {
            AddCard(perks[i]);
        }
    }
}

void AppliedPerksListUI::AddCard(const Ref<Perk>& perk) {
    if (const Ref<PerkCard> card = cardsPool.RequestUnit(nullptr, false)) {
        // The pool hands its cards out in any order.
        card->Owner()->SetAsLastSibling();
        Show(activeCards.emplace_back(perk, card));
    }
}

void AppliedPerksListUI::RefreshCard(const Ref<Perk>& perk) {
    if (const auto found = std::ranges::find(activeCards, perk, &Entry::perk); found != activeCards.end())
        Show(*found);
}

void AppliedPerksListUI::Show(const Entry& entry) {
    entry.card->Populate(entry.perk, false, [entry] {
        InfoBubbleHandler::Show(Engine::Rect::Of(entry.card->Owner()), Side::Bottom, entry.perk->AppliedDescription(),
                                entry.perk->AppliedDisplayName());
    });
    entry.card->Owner()->SetActive(true);
}

}
