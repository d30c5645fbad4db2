/*
 * Draws one stat of a container as icon, name and number, and redraws the number when the
 * container announces a change. Initialize and OnEnabled both lead to FollowContainer, which draws
 * and subscribes once a container is known. OnDisabled undoes what OnEnabled took: the icon, the
 * subscription and the button's click.
 */
#include "combat/stats/display/StatSlotUI.h"

#include "combat/actors/PlayableActor.h"
#include "combat/actors/SceneReferences.h"
#include "engine/graphics/Sprite.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "presentation/controls/KButton.h"

namespace PavroKit::RPG {

namespace {

/// From the total as it reads: a share of 0.53 is 53%, also rounded down, where a hundred times its float is 52.999996.
std::string NumberText(float total, bool asPercentage, IntRounding rounding) {
    const float value = static_cast<float>(Engine::Format::Decimal(total) * (asPercentage ? 100 : 1));
    const std::string percent = asPercentage ? "%" : "";
    // A total of 12.4 rounded up reads 13. A share of 0.126 shown as a percentage becomes 12.6 and
    // reads 12% when rounded down.
    switch (rounding) {
    case IntRounding::Round: return std::to_string(Math::RoundToInt(value)) + percent;
    case IntRounding::RoundUp: return std::to_string(Math::CeilToInt(value)) + percent;
    case IntRounding::RoundDown: return std::to_string(Math::FloorToInt(value)) + percent;
    default: return Engine::Format::Float(value) + percent;
    }
}

}

ENGINE_DESCRIBE(StatSlotUI) {
    ENGINE_FIELD(initializeOnStart);
    ENGINE_FIELD(stat);
    ENGINE_FIELD(statsContainerIsPlayer);
    ENGINE_FIELD(updateOnEnable);
    ENGINE_FIELD(autoUpdateOnChange);
    ENGINE_FIELD(rounding);
    ENGINE_FIELD(displayAsPercentage);
    ENGINE_FIELD(statIconIndex);
    ENGINE_FIELD(statDisplayNameIndex);
    ENGINE_FIELD(displayExtraValueColor);
    ENGINE_FIELD(extraValuePositiveColor);
    ENGINE_FIELD(extraValueNegativeColor);
    ENGINE_FIELD(statIcon);
    ENGINE_FIELD(statName);
    ENGINE_FIELD(statValue);
    ENGINE_METHOD(UpdateStat);
}

void StatSlotUI::Initialize(Callback<> clickAction) {
    onClick = std::move(clickAction);
    // Without a stat the slot stays uninitialized, so a later call can still finish the work.
    if (isInitialized || !stat)
        return;

    if (!statsContainerIsPlayer)
        Engine::Log::Error("This isn't handled. Handle it", this);
    TakePlayerContainer();
    FollowContainer();
    isInitialized = true;
}

// The number is not redrawn here; that waits for UpdateStat, called directly, on a change of the
// new stat or by FollowContainer.
void StatSlotUI::SetStat(Ref<RPG::Stat> newStat) {
    stat = std::move(newStat);
    TakePlayerContainer();
}

void StatSlotUI::UpdateStat() {
    if (!statsContainer || !statValue)
        return;

    const float total = statsContainer->GetStatTotalValue(stat);
    statValue->SetText(NumberText(total, displayAsPercentage, rounding));

    if (const float extra = statsContainer->GetStatExtraValue(stat); displayExtraValueColor && extra != 0)
        statValue->SetColor(extra > 0 ? extraValuePositiveColor : extraValueNegativeColor);
}

void StatSlotUI::OnCreated() {
    myButton = GetComponent<KButton>();
}

void StatSlotUI::OnEnabled() {
    if (!stat)
        return;

    // SetStat may change the stat while the slot is enabled, so the one whose icon was requested
    // is kept for OnDisabled to release.
    identifiedStat = stat;
    const Ref<Engine::Sprite> icon = stat->RequestIcon(statIconIndex);
    if (statIcon)
        statIcon->SetSprite(icon);
    if (statName)
        statName->SetText(stat->GetDisplayName(statDisplayNameIndex));

    FollowContainer();
    // The lambda reads onClick at the time of the click, so an action given to Initialize later is
    // used without subscribing again.
    if (myButton)
        myButton->onClick.Add(this, [this] { onClick(); });
}

void StatSlotUI::OnStarted() {
    // The check also keeps the click action: a second Initialize() would replace it with the empty
    // default.
    if (initializeOnStart && !isInitialized)
        Initialize();
}

void StatSlotUI::OnDisabled() {
    if (const auto identified = std::exchange(identifiedStat, nullptr))
        identified->ReleaseIcon(statIconIndex);
    if (statsContainer)
        statsContainer->OnStatUpdated().Remove(this);
    if (myButton)
        myButton->onClick.Remove(this);
}

void StatSlotUI::TakePlayerContainer() {
    if (statsContainerIsPlayer && SceneReferences::Player())
        statsContainer = &SceneReferences::Player()->StatsContainer();
}

void StatSlotUI::FollowContainer() {
    if (!statsContainer)
        return;

    if (updateOnEnable)
        UpdateStat();
    if (autoUpdateOnChange) {
        // Initializing and enabling both come here, in either order.
        statsContainer->OnStatUpdated().Remove(this);
        statsContainer->OnStatUpdated().Add(this, &StatSlotUI::OnStatUpdated);
    }
}

void StatSlotUI::OnStatUpdated(const Ref<RPG::Stat>& updated, float) {
    // The container raises this event for its other stats too. The passed total is not enough for
    // a redraw, as the colour needs the extra value.
    if (updated == stat)
        UpdateStat();
}

}
