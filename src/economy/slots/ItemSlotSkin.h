// The two ways to draw an item in a slot. Both draw only consumables, and leave the slot as it is for any other item.
// A `quantityOverride` below 0 stands for the amount that the player holds.
#pragma once

#include "presentation/skins/UISkin.h"

namespace PavroKit {

namespace Consumables {
class Consumable;
}

/// Draws for an `ItemSlot`, and restyles the slot with a skin per consumable.
class ItemSlotSkin final : public UISkinReceiver {
    ENGINE_TYPE(ItemSlotSkin, UISkinReceiver);

public:
    struct ConsumableSkin {
        ENGINE_RECORD(ConsumableSkin);

        Ref<Consumables::Consumable> consumable;
        Ref<UISkin> skin;
    };

    void Populate(const Ref<DataAsset>& item, int quantityOverride = -1, bool isAvailable = true);
    /// Any icon and quantity in the default skin, for owners that draw other items themselves.
    void Draw(const Ref<Engine::Sprite>& icon, int count);

private:
    void OnCreated() override;

    std::vector<Ref<Engine::Image>> icons;
    int iconIndex = 0;
    Ref<Engine::Label> quantity;
    bool compactQuantity = true;
    std::vector<ConsumableSkin> consumableSkins;
    Ref<UISkin> defaultConsumableSkin;
};

/// A slot that needs nothing else: it picks a background sprite per consumable.
class ItemSlotSkinner final : public Component {
    ENGINE_TYPE(ItemSlotSkinner, Component);

public:
    struct ConsumableBackground {
        ENGINE_RECORD(ConsumableBackground);

        Ref<Consumables::Consumable> consumable;
        Ref<Engine::Sprite> background;
    };

    void Populate(const Ref<DataAsset>& item, int quantityOverride = -1, bool isAvailable = true);
    void Refresh() { Populate(curItem); }

private:
    void OnCreated() override;
    void HideEquipmentDecorations() const;

    std::vector<Ref<Engine::Image>> icons;
    Ref<Engine::Image> background;
    Ref<Engine::Label> quantity;
    bool compactQuantity = true;
    Ref<SceneObject> equipmentTypeHolder;
    Ref<SceneObject> equipmentLevelHolder;
    Ref<SceneObject> intermediaryRarityHolder;
    Ref<Engine::Sprite> lockedBackground;
    std::vector<ConsumableBackground> consumableBackgrounds;
    Ref<Engine::Sprite> defaultConsumableBackground;

    Ref<DataAsset> curItem;
};

}
