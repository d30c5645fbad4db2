#pragma once

#include "core/Core.h"

namespace Engine {
class Image;
class Label;
}

namespace PavroKit {
class KButton;
}

namespace PavroKit::RPG {

class Stat;
class StatsContainer;

enum class IntRounding { None = 0, Round = 1, RoundUp = 2, RoundDown = 3 };

/// Shows the icon, name and total of one of the player's stats, coloured by the sign of its extra value.
class StatSlotUI final : public Component {
    ENGINE_TYPE(StatSlotUI, Component);

public:
    /// `clickAction` is for a `KButton` on its object, and is taken on every call.
    void Initialize(Callback<> clickAction = nullptr);

    const Ref<RPG::Stat>& Stat() const { return stat; }
    /// The icon and the name follow when it is next enabled.
    void SetStat(Ref<RPG::Stat> newStat);
    void SetRounding(IntRounding newRounding) { rounding = newRounding; }
    void SetDisplayAsPercentage(bool asPercentage) { displayAsPercentage = asPercentage; }

    void UpdateStat();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    void TakePlayerContainer();
    void FollowContainer();
    void OnStatUpdated(const Ref<RPG::Stat>& updated, float total);

    bool initializeOnStart = false;
    Ref<RPG::Stat> stat;
    bool statsContainerIsPlayer = true;
    bool updateOnEnable = true;
    bool autoUpdateOnChange = true;

    IntRounding rounding = IntRounding::None;
    bool displayAsPercentage = false;
    int statIconIndex = 0;
    int statDisplayNameIndex = 0;
    /// An extra value of 0 leaves the colour as it is.
    bool displayExtraValueColor = true;
    Color extraValuePositiveColor{0, 1, 0, 1};
    Color extraValueNegativeColor{1, 0, 0, 1};

    Ref<Engine::Image> statIcon;
    Ref<Engine::Label> statName;
    Ref<Engine::Label> statValue;

    Ref<StatsContainer> statsContainer;
    Ref<KButton> myButton;
    /// The stat whose icon it holds.
    Ref<RPG::Stat> identifiedStat;
    bool isInitialized = false;
    Callback<> onClick;
};

}
