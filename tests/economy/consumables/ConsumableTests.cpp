/*
 * Checks how consumables present themselves, how the merchant takes single costs and lists of
 * them, and how a price component pays or reports what is short. Each test starts its own app on a
 * wallet holding 100 Coins and 10 Gems, and the expected amounts follow from those two numbers.
 * The merchant tests add the settings and a shared popup; the price component's test also spawns
 * objects with a popup of their own, to tell the two apart.
 */
#include "economy/Wallet.h"
#include "economy/bars/ConsumableUIBar.h"
#include "economy/consumables/ConsumableMerchant.h"
#include "economy/consumables/ConsumablesCost.h"
#include "economy/consumables/OutOfConsumablePopup.h"
#include "engine/graphics/Sprite.h"
#include "presentation/kui/UIElementsGroup.h"

using namespace PavroKit;
using namespace PavroKit::Consumables;
using namespace Testing;

namespace {

using Changes = std::vector<ConsumableChange>;

// Coins is listed with two bars, so the lookup must choose: the tests expect Bar, the first entry.
// The popup named Short in the settings is the template of that name below.
TestApp::Options WithMerchant() {
    return WithWallet({.files = {{"Pavro Settings/Consumables.asset.yaml", R"(!PavroKit::ConsumablesSettings
OutOfConsumablesPopup: Short
consumableBarByConsumable:
  - { consumable: Consumables/Coins, barPrefab: Bar }
  - { consumable: Consumables/Coins, barPrefab: Header }
)"},
                                 {"Short.template.yaml", R"(
components:
  - !PavroKit::Consumables::OutOfConsumableUIEGPopup { uieg: "@", descriptionTXT: "@Text" }
  - !PavroKit::KUI::UIElementsGroup {}
children: [{ name: Text, components: [!Engine::Label {}] }]
)"}},
                       .hooks = {&ConsumableMerchant::Initialize}});
}

}

TEST(Consumable, PresentationFallsBackToTheFirstEntryAndCanBeReplaced) {
    TestApp app(WithWallet());
    EXPECT_EQ(Coins()->GetIcon(1)->Name(), "BigCoin");
    // Index 5 lies past the end of the icons, so the first one, Coin, is returned.
    EXPECT_EQ(Coins()->GetIcon(5)->Name(), "Coin");
    EXPECT_EQ(Gems()->GetDisplayName(1), "Gems");

    Coins()->SetDisplayNames({"Gold"});
    EXPECT_EQ(Coins()->DisplayName(), "Gold");
    EXPECT_EQ(Coins()->GetDisplayName(0), "coin_sprite");

    // With an empty list there is no first entry to fall back to: the icon is null and one error
    // is logged.
    Coins()->SetIcons({});
    EXPECT_FALSE(Coins()->Icon());
    EXPECT_EQ(app.TakeErrors("has no icon"), 1);
}

TEST(ConsumableMerchant, OneCostCallsBackBeforeItIsTakenAndAListAfter) {
    TestApp app(WithMerchant());
    std::vector<float> seen;
    // Recording the balance at the moment of the call tells the orders apart: 100 means nothing
    // was taken yet, while 0 is what remains after 40 and then 60.
    const auto note = [&] { seen.push_back(Coins()->Value()); };

    EXPECT_TRUE(ConsumableMerchant::Consume(Coins(), 40, note, false));
    EXPECT_TRUE(ConsumableMerchant::Consume(Changes{{Coins(), 60}, {Gems(), 3}}, note, false));
    // An empty list succeeds and a change without a consumable fails; neither runs the callback,
    // or seen would hold more than two values.
    EXPECT_TRUE(ConsumableMerchant::Consume(Changes{}, note, false));
    EXPECT_FALSE(ConsumableMerchant::Consume(ConsumableChange{}, note, true));
    EXPECT_EQ(seen, (std::vector<float>{100, 0}));

    app.Restart();
    EXPECT_EQ(Coins()->Value(), 0);
    EXPECT_EQ(ConsumableMerchant::GetConsumableByName("Gems")->Value(), 7);
}

TEST(ConsumableMerchant, AShortListTakesNothing) {
    TestApp app(WithMerchant());
    // The first list wants 11 Gems of 10, the second has an entry without a consumable, and the
    // third asks for 60 Coins twice, 120 of 100, though either entry alone could be paid. The 5
    // Coins that could be paid must stay too.
    for (const Changes& costs : {Changes{{Coins(), 5}, {Gems(), 11}}, Changes{{Coins(), 5}, {nullptr, 0}},
                                 Changes{{Coins(), 60}, {Gems(), 1}, {Coins(), 60}}}) {
        EXPECT_FALSE(ConsumableMerchant::IsAffordable(costs, false));
        EXPECT_FALSE(ConsumableMerchant::Consume(costs, [] { ADD_FAILURE(); }, false));
        EXPECT_EQ(Coins()->Value(), 100);
        EXPECT_EQ(Gems()->Value(), 10);
    }
}

TEST(ConsumableMerchant, ShowsItsPopupWhenAskedAndKnowsTheBarTemplates) {
    TestApp app(WithMerchant());
    const auto popup = Engine::Scenes::Find<OutOfConsumablePopup>();
    const auto group = popup->GetComponent<KUI::UIElementsGroup>();

    // 101 is one more than the balance. The last argument decides whether the refusal opens the
    // popup.
    EXPECT_FALSE(ConsumableMerchant::Consume(Coins(), 101, nullptr, false));
    EXPECT_FALSE(group->Visible);
    EXPECT_FALSE(ConsumableMerchant::Consume(Coins(), 101, nullptr, true));
    EXPECT_TRUE(group->Visible);
    EXPECT_EQ(TextBelow(popup, "Text"), R"(Out of <sprite="coin_sprite" index=0><color=#FF0000>Coins)");

    EXPECT_EQ(ConsumableMerchant::TryGetConsumableBarPrefab(Coins())->Name(), "Bar");
    EXPECT_FALSE(ConsumableMerchant::TryGetConsumableBarPrefab(Gems()));
}

TEST(ConsumablesCost, TakesAllAndRaisesWhatWasBoughtOrShowsWhatIsShort) {
    TestApp app(WithMerchant());
    const auto shared = Engine::Scenes::Find<OutOfConsumablePopup>()->GetComponent<KUI::UIElementsGroup>();
    // Braces are doubled because the text goes through fmt; the single pairs take the cost and the
    // popup. A popup of "@" is the object's own, and ~ is YAML's null.
    const auto price = [&](std::string_view cost, std::string_view popup) {
        return app
            .Spawn(fmt::format(R"(
components:
  - !PavroKit::Consumables::ConsumablesCost
    cost: {}
    outOfConsumablePopup: {}
    onPaid: {{ target: "@Bought", call: SetActive, with: true }}
  - !PavroKit::Consumables::OutOfConsumableUIEGPopup {{ uieg: "@", descriptionTXT: "@Text" }}
  - !PavroKit::KUI::UIElementsGroup {{}}
children: [{{ name: Text, components: [!Engine::Label {{}}] }}, {{ name: Bought, active: false }}])",
                               cost, popup))
            ->GetComponent<ConsumablesCost>();
    };

    // Two entries of one consumable count together.
    const auto tooDear = price("[[Consumables/Coins, 60], [Consumables/Gems, 1], [Consumables/Coins, 60]]", "\"@\"");
    tooDear->Pay();
    EXPECT_TRUE(tooDear->GetComponent<KUI::UIElementsGroup>()->Visible);
    EXPECT_TRUE(TextBelow(tooDear, "Text").ends_with("Coins"));
    EXPECT_FALSE(shared->Visible);
    EXPECT_FALSE(tooDear->Owner()->FindChild("Bought")->IsActiveSelf());
    EXPECT_EQ(Coins()->Value() + Gems()->Value(), 110);

    const auto bargain = price("[[Consumables/Coins, 60], [Consumables/Gems, 1]]", "~");
    bargain->Pay();
    EXPECT_TRUE(bargain->Owner()->FindChild("Bought")->IsActiveSelf());
    EXPECT_EQ(Coins()->Value(), 40);
    EXPECT_EQ(Gems()->Value(), 9);
    // The 40 Coins left don't cover another 60.
    bargain->Pay();
    EXPECT_TRUE(shared->Visible) << "without a popup of its own, the merchant's names what is short";
    EXPECT_EQ(Coins()->Value(), 40);

    for (const std::string_view popup : {"\"@\"", "~"}) {
        const auto unnamed = price("[[Consumables/Coins, 1], [~, 1]]", popup);
        unnamed->Pay();
        EXPECT_EQ(app.TakeErrors("names no consumable"), 1) << popup;
        EXPECT_FALSE(unnamed->Owner()->FindChild("Bought")->IsActiveSelf());
    }
    EXPECT_EQ(Coins()->Value(), 40);
}
