/*
 * Fills a pool of slots from the stats named in the player settings. Initialize loads each stat
 * and sets up a slot for it, and OnDestroyed releases the stats. A click comes back from the slot
 * to OnSlotClicked, which opens the bubble.
 */
#include "combat/stats/display/PlayerStatsListUI.h"

#include "core/logging/PavroDebugger.h"
#include "core/settings/PavroSettings.h"
#include "presentation/services/InfoBubble.h"

namespace PavroKit::RPG {

ENGINE_DESCRIBE(PlayerStatsSettings::StatSettings) {
    ENGINE_FIELD(stat);
    ENGINE_FIELD(rounding);
}

ENGINE_DESCRIBE(PlayerStatsSettings) {
    ENGINE_FIELD(usedStats);
}

ENGINE_DESCRIBE(PlayerStatsListUI) {
    ENGINE_FIELD(slotsPool);
    ENGINE_METHOD(Initialize);
}

void PlayerStatsListUI::Initialize() {
    // A non-null settings doubles as the mark that set-up has run. When the settings are not found
    // it stays null, and a later call tries again.
    if (settings)
        return;
    settings = PavroSettings::GetSettings<PlayerStatsSettings>();
    if (!settings)
        return;

    slotsPool.Initialize();
    for (const PlayerStatsSettings::StatSettings& used : settings->UsedSats()) {
        const Ref<Stat> stat = used.stat.Load();
        if (!stat) {
            PavroDebugger::Log("Player Stats List", "A used stat is missing.", LogType::Error, settings.Get());
            continue;
        }

        const Ref<StatSlotUI> slot = slotsPool.RequestUnit(nullptr, false);
        if (!slot)
            return;

        // The order matters: the slot's Initialize returns early without a stat and may draw with
        // the rounding set here, and its OnEnabled needs the stat for the icon and name.
        slot->SetRounding(used.rounding);
        slot->SetDisplayAsPercentage(stat->IsPercentage());
        slot->SetStat(stat);
        slot->Initialize({this, [this, slot] { OnSlotClicked(*slot); }});
        slot->Owner()->SetActive(true);
    }
}

void PlayerStatsListUI::OnDestroyed() {
    if (settings)
        for (const PlayerStatsSettings::StatSettings& used : settings->UsedSats())
            used.stat.Release();
}

void PlayerStatsListUI::OnSlotClicked(const StatSlotUI& slot) const {
    InfoBubbleHandler::Show(Engine::Rect::Of(slot.Owner()), Side::Top, slot.Stat()->Description(),
                            slot.Stat()->DisplayName());
}

}
