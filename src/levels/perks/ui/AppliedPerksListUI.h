#pragma once

#include "core/pools/DynamicPool.h"
#include "levels/perks/ui/PerkCard.h"

namespace Engine {
class ScrollView;
}

namespace PavroKit::Roguelike {

/// One card for each perk of the run. A tap on a card explains its perk in an info bubble.
class AppliedPerksListUI final : public Component {
    ENGINE_TYPE(AppliedPerksListUI, Component);

public:
    /// Also works before its object has ever been active.
    void FullyUpdateList();

protected:
    void OnCreated() override { InitializePool(); }
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Entry {
        Ref<Perk> perk;
        Ref<PerkCard> card;
    };

    void InitializePool();
    void AddCard(const Ref<Perk>& perk);
    void RefreshCard(const Ref<Perk>& perk);
    void Show(const Entry& entry);

    bool updateOnEnable = true;
    bool autoUpdateOnChange = true;
    bool resetScrollOnEnable = true;
    DynamicPool<PerkCard> cardsPool;
    Ref<Engine::ScrollView> scrollRect;

    std::vector<Entry> activeCards;
};

}
