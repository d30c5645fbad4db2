#pragma once

#include "core/Core.h"

namespace PavroKit {

class ItemSlotSkin;
class KButton;

/// One item in a list of rewards: its skin draws it, and its info button opens a bubble that describes it.
class ItemSlot final : public Component {
    ENGINE_TYPE(ItemSlot, Component);

public:
    /// A `quantityOverride` below 0 shows the amount that the player holds.
    void Populate(const Ref<DataAsset>& item, int quantityOverride = -1, bool isAvailable = true);
    void ShowInfo();

    const Ref<ItemSlotSkin>& Skin() const { return skin; }

private:
    void OnEnabled() override;
    void OnDisabled() override;

    void SetInfo(const std::string& name, const std::string& description, bool showIcon);

    Ref<ItemSlotSkin> skin;
    Ref<KButton> infoBtn;
    Ref<SceneObject> infoIcon;
    Ref<DataAsset> testItem;

    std::string targetName;
    std::string targetDescription;
};

}
