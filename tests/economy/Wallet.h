// Two currencies, a bar and a slot: the content that the tests of consumables start from.
#pragma once

#include "core/settings/PavroSettings.h"
#include "economy/consumables/Consumable.h"
#include "engine/text/Label.h"
#include "kit/TestApp.h"

namespace Testing {

/// The settings registry runs before `options`' own hooks. The player has 100 coins and 10 gems.
inline TestApp::Options WithWallet(TestApp::Options options = {}) {
    // The icon addresses of the two currencies below need files to resolve to. The pictures are
    // all alike, so only their names tell them apart.
    for (const char* name : {"Coin", "BigCoin", "LockedCoin", "Gem"})
        options.files[fmt::format("{}.svg", name)] =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"></svg>)";
    // An insert keeps entries that already exist, so a caller that brings its own Bar or Slot
    // template keeps it, whereas the icons above are overwritten. Header builds on Bar and only
    // adds to it. Slot is set up to show the style rare for Gems and plain for other consumables.
    options.files.insert({
        {"Consumables/Coins.asset.yaml", R"(!PavroKit::Consumables::Consumable
{ defaultValue: 100, displayNames: [coin_sprite, Coins], description: Shiny, colors: ["#f00"],
  icons: [Coin, BigCoin], lockedIcons: [LockedCoin] })"},
        {"Consumables/Gems.asset.yaml", R"(!PavroKit::Consumables::Consumable
{ defaultValue: 10, displayNames: [Gems], colors: ["#00f"], icons: [Gem], lockedIcons: [Gem] })"},
        {"Bar.template.yaml", R"(
components:
  - !PavroKit::Consumables::ConsumableUIBar { scriptableFloat: Consumables/Coins, amountTXT: "@Amount", iconIMG: "@Icon" }
  - !Engine::Rect {}
  - !PavroKit::KUI::UIElement { MenuDependent: false, UseUnscaledTime: true }
children: [{ name: Amount, components: [!Engine::Label {}] }, { name: Icon, components: [!Engine::Image {}] }]
)"},
        {"Header.template.yaml", R"(
from: Bar
components:
  - !Engine::Canvas {}
  - !PavroKit::Consumables::ConsumableUIBar { autoSignalVisiblity: true }
  - !PavroKit::KUI::UIElement { Visible: true }
)"},
        {"Slot.template.yaml", R"(
components:
  - !PavroKit::ItemSlot { skin: "@", infoBtn: "@Info", infoIcon: "@Mark" }
  - !PavroKit::ItemSlotSkin
    icons: ["@Icon"]
    quantity: "@Quantity"
    textStrings: [{ id: style, values: ["@Style"] }]
    consumableSkins: [{ consumable: Consumables/Gems, skin: { texts: [{ id: style, value: rare }] } }]
    defaultConsumableSkin: { texts: [{ id: style, value: plain }] }
children:
  - { name: Quantity, active: false, components: [!Engine::Label {}] }
  - { name: Style, components: [!Engine::Label {}] }
  - { name: Icon, components: [!Engine::Image {}] }
  - { name: Info, components: [!PavroKit::KButton {}] }
  - { name: Mark }
)"},
    });
    // Being added last, the hook depends on its Registration phase, not on its place in the list,
    // to run early.
    options.hooks.emplace_back(Engine::StartupPhase::Registration, &PavroKit::PavroSettings::Initialize);
    return options;
}

// Needs a running app made with WithWallet, whose files hold this address. The bar template shows
// the same asset.
inline Engine::Ref<PavroKit::Consumables::Consumable> Coins() {
    return Engine::Resources::Load<PavroKit::Consumables::Consumable>("Consumables/Coins");
}

// No bar template here shows Gems, which suits tests that need a currency without a bar.
inline Engine::Ref<PavroKit::Consumables::Consumable> Gems() {
    return Engine::Resources::Load<PavroKit::Consumables::Consumable>("Consumables/Gems");
}

/// The text of the label of that name below a component's object.
inline std::string TextBelow(const Engine::Ref<Engine::Component>& owner, std::string_view name) {
    // The object must exist below the owner and carry a Label, as neither is checked. It serves
    // for a bar's Amount as well as for a slot's Quantity or Style.
    return owner->Owner()->FindDescendant(name)->GetComponent<Engine::Label>()->Text();
}

}
