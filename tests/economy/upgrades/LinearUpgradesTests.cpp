/*
 * Buys steps on linear upgrade paths, in code and through a screen, and checks what reaches the
 * player. A path stores only how many of its steps are applied; from that count the stats and
 * abilities are given again to the player of a newly loaded scene or a restarted game. The screen
 * sells the next step of the main path for coins and follows both the path and the wallet. Steps
 * can only be taken in order, and that rule also protects the player's coins.
 */
#include "combat/abilities/Ability.h"
#include "combat/abilities/CharacterAbilities.h"
#include "combat/actors/PlayableActor.h"
#include "combat/actors/SceneReferences.h"
#include "economy/Wallet.h"
#include "economy/upgrades/LinearUpgrades.h"
#include "economy/upgrades/screen/BasicLinearUpgradesScreen.h"
#include "engine/storage/Store.h"
#include "kit/Pointer.h"
#include "presentation/kui/UIElementsGroup.h"
#include "presentation/services/FleetingMessages.h"

using namespace PavroKit;
using namespace PavroKit::RPG;
using namespace Testing;

namespace {

// Four steps share three modules, so the fourth is the first module again in its second
// recurrence. The formulas give a + b * n with n counted from 1: the prices are 30, 40, 50 and 60,
// and Power gains 5 and then 10.
constexpr const char* mainPath = R"(!PavroKit::RPG::MainLinearUpgradePathRepeating
id: main
costCurrency: Consumables/Coins
costPerUpgradeNumber: !PavroKit::LinearFormula { a: 20, b: 10 }
repeatUntil: 4
upgradesContainer:
  - !PavroKit::RPG::RepeatingStatManipulatorUpgradeModule
    stat: Power
    valuePerRecurrence: !PavroKit::LinearFormula { a: 0, b: 5 }
  - !PavroKit::RPG::RepeatingStatManipulatorUpgradeModule
    { stat: Luck, valuePerRecurrence: 0.05, useStatName: false, customName: Clover }
  - !PavroKit::RPG::RepeatingStatManipulatorUpgradeModule { stat: Luck, operation: Multiply, valuePerRecurrence: 0.8 }
)";

// The second step raises the ability that the first one gave, so their order matters: together
// they make level 2.
constexpr const char* sidePath = R"(!PavroKit::RPG::SecondaryLinearUpgradePath
id: side
upgradesContainer:
  - !PavroKit::RPG::NormalAbilityUpgradeModule { ability: Dash }
  - !PavroKit::RPG::NormalAbilityUpgradeModule { ability: Dash, levelUpExisting: true }
  - !PavroKit::RPG::NormalStatManipulatorUpgradeModule { stat: Power, manipulator: { operation: Add, value: 7 } }
)";

// The pool holds a single Step for a path of four, so the screen has to copy it. The bubble is
// deactivated while hidden, which is how a test can tell that it has closed.
constexpr const char* screenTemplate = R"(
components:
  - !Engine::Canvas {}
  - !Engine::CanvasScaler {}
  - !Engine::Raycaster {}
  - !Engine::ScrollView { content: "@Content" }
  - !PavroKit::KUI::UIElementsGroup { Visible: true }
  - !PavroKit::BasicLinearUpgradesScreen
    myUIEG: "@"
    scrollRect: "@"
    content: "@Content"
    activeBG: "@Bought"
    inactiveBG: "@Ahead"
    separator: "@Separator"
    mainUpgradesBarBG: "@Rail"
    mainUpgradesBar: "@Bar"
    mainSlotsPool: { pool: ["@Step"], poolHolder: "@Content" }
    mainPurchaseBubbleMotionController: "@Bubble"
    mainPurchaseBubble: "@Bubble"
    mainPurchaseBubbleTitle: "@Title"
    mainPurchaseBubbleDescrption: "@Description"
    mainPurchaseBubblePrice: "@Price"
    mainPurchaseBubbleButton: "@Buy"
children:
  - name: Content
    components: [!Engine::Rect StretchBottom]
    children:
      - { name: Bought, components: [!Engine::Rect StretchBottom] }
      - { name: Ahead, components: [!Engine::Rect StretchBottom] }
      - { name: Separator, components: [!Engine::Rect StretchBottom] }
      - { name: Rail, components: [!Engine::Rect { anchor: BottomLeft, pivot: [0.5, 0] }] }
      - { name: Bar, components: [!Engine::Rect { anchor: BottomLeft, pivot: [0.5, 0] }] }
      - name: Step
        components:
          - !Engine::Rect { anchor: BottomLeft, pivot: 0.5, size: 200 }
          - !Engine::Image {}
          - !PavroKit::KButton {}
          - !PavroKit::RPG::UpgradeSlot { icon: "@Icon", bgs: ["@"], highlight: "@Highlight", alertMotionController: "@Alert" }
        children:
          - { name: Icon, components: [!Engine::Image {}] }
          - { name: Highlight }
          - name: Alert
            components: [!PavroKit::MotionFactory::InOutMotionController { defaultState: Hidden, deactivateWhileHidden: true }]
      - name: Bubble
        components:
          - !Engine::Rect { anchor: BottomLeft, pivot: [0.5, 0] }
          - !PavroKit::MotionFactory::InOutMotionController { defaultState: Hidden, deactivateWhileHidden: true }
        children:
          - { name: Title, components: [!Engine::Label {}] }
          - { name: Description, components: [!Engine::Label {}] }
          - { name: Price, components: [!Engine::Label {}] }
          - { name: Buy, components: [!Engine::Image {}, !PavroKit::KButton {}] }
)";

constexpr const char* messagesTemplate = R"(
children:
  - name: Message
    components: [!Engine::Label {}, !Engine::CanvasGroup {}, !PavroKit::FleetingMessage { messageTXT: "@", canvasGroup: "@" }]
  - { name: Place }
)";

// Gives each test a game of its own with both paths. The helpers look up the path, the player and
// the stat at every call, because a restart or a scene change replaces the objects behind them.
class Upgrades : public testing::Test {
protected:
    // Lets the start-up and the first scene finish, so that the player exists before a test asks
    // for its stats.
    Upgrades() { app.Step(3); }

    static LinearUpgradePath& Main() { return *LinearUpgrades::MainUpgradePath(); }
    static float Power() {
        return SceneReferences::Player()->StatsContainer().GetStatTotalValue(Engine::Resources::Load<Stat>("Power"));
    }
    static float HeightOf(const char* name) { return Engine::Rect::Of(Engine::Scenes::FindObject(name))->Height(); }

    /// With its bubble open.
    Ref<BasicLinearUpgradesScreen> OpenScreen() {
        const auto screen = app.Spawn<BasicLinearUpgradesScreen>(screenTemplate);
        app.Step(3);
        // Only the step on offer has its highlight active, so the parent of the one found is the
        // slot to tap.
        Tap(app, Engine::Scenes::FindObject("Highlight")->Parent());
        return screen;
    }

    // Upgrades are set up before the first scene and the scene references after it, so applied
    // steps have to wait until there is a player to receive them.
    TestApp app{WithWallet(
        {.files = {{"project.yaml", "scenes: [Home, Extra]"},
                   {"Home.scene.yaml", "children: [{ components: [!PavroKit::PlayableActor {}, "
                                       "!PavroKit::CharacterControls::CharacterAbilities {}] }]"},
                   {"Extra.scene.yaml", "children: []"},
                   {"Power.asset.yaml", "!PavroKit::RPG::Stat { displayNames: [Power], icons: [Coin, BigCoin] }"},
                   {"Luck.asset.yaml",
                    "!PavroKit::RPG::Stat { displayNames: [Luck], icons: [Gem, Gem], isPercentage: true }"},
                   {"Dash.asset.yaml", "!PavroKit::CharacterControls::Ability { id: dash }"},
                   {"Main.asset.yaml", mainPath},
                   {"Side.asset.yaml", sidePath},
                   {"UI/FleetingMessages_Canvas.template.yaml", messagesTemplate},
                   {"Pavro Settings/Messages.asset.yaml", "!PavroKit::FleetingMessagesSettings {}"},
                   {"Pavro Settings/References.asset.yaml", "!PavroKit::SceneReferencesSettings {}"},
                   {"Pavro Settings/Upgrades.asset.yaml", R"(!PavroKit::RPG::LinearUpgradesSettings
{ enabled: true, mainUpgradePath: Main, secondaryUpgradePaths: [Side] })"}},
         .hooks = {&FleetingMessages::Initialize,
                   &LinearUpgrades::Initialize,
                   {Engine::StartupPhase::AfterFirstScene, &SceneReferences::Initialize}}})};
};

}

TEST_F(Upgrades, TheStepsCycleThroughTheModules) {
    std::vector<std::string> texts;
    // The third step multiplies by 0.8 and is described as the change it makes, -20%. The second
    // takes its custom name as a title but still describes the stat Luck.
    for (const auto& step : Main().Upgrades())
        texts.push_back(step->DisplayName() + ": " + step->Description());
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Power: <size=150%>+5</size> Power", "Clover: <size=150%>+5%</size> Luck",
                                        "Luck: <size=150%>-20%</size> Luck", "Power: <size=150%>+10</size> Power"}));
}

TEST_F(Upgrades, AreBoughtInTurnAndReachEveryLaterPlayer) {
    // Step 0 is not bought yet, so this is refused and must leave the count at 0 for the loop
    // below.
    Main().ApplyUpgrade(1);
    EXPECT_EQ(app.TakeErrors("out of turn.You're trying to apply an upgrade with the index of 1"), 1);
    // Goes one past the end on purpose: index 4 is refused, and the stored count stays at 4.
    for (int step = 0; step <= 4; ++step)
        Main().ApplyUpgrade(step);
    EXPECT_EQ(app.TakeErrors("no upgrade with the index of 4"), 1);
    EXPECT_EQ(Engine::Store::GetInt("UPGRADE_PATH_main_APPLIED_UPGRADES_COUNT"), 4);
    // Steps 0 and 3 concern Power: 5 + 10 = 15.
    EXPECT_EQ(Power(), 15);

    // The scene brings a new player, who must get the stored steps once and not on top of earlier
    // ones.
    Engine::Scenes::Load("Home");
    app.Step(2);
    EXPECT_EQ(Power(), 15);

    // As after an update that shortened the path.
    Engine::Store::SetInt("UPGRADE_PATH_main_APPLIED_UPGRADES_COUNT", 99);
    // A count of 99 is more than the path has, so only its four steps are applied and the start
    // does not fail.
    app.Restart();
    app.Step(3);
    EXPECT_EQ(Power(), 15);
}

TEST_F(Upgrades, AbilitiesWaitForThePlayerAndAreGivenOncePerScene) {
    const auto dashLevel = [] {
        const auto dash = Engine::Resources::Load<CharacterControls::Ability>("Dash");
        const auto equipped = SceneReferences::PlayerAbilities()->TryGetEquippedAbility(dash);
        // An ability that is not equipped counts as level 0.
        return equipped ? equipped->Level() : 0;
    };
    // Stored before the restart, so the three steps are applied at the start as if they had been
    // bought in an earlier session.
    Engine::Store::SetInt("UPGRADE_PATH_side_APPLIED_UPGRADES_COUNT", 3);
    app.Restart();
    app.Step(3);
    EXPECT_EQ(dashLevel(), 2);
    // Only the side path has steps applied, so its 7 is the whole total.
    EXPECT_EQ(Power(), 7);

    // An added scene leaves the player in place. Giving the abilities again here would raise Dash
    // beyond level 2.
    Engine::Scenes::Load("Extra", Engine::LoadMode::Additive);
    app.Step(3);
    EXPECT_EQ(dashLevel(), 2);

    // This player is new, so Dash has to be given and raised once more, to 2 again.
    Engine::Scenes::Load("Home");
    app.Step(3);
    EXPECT_EQ(dashLevel(), 2);
}

TEST_F(Upgrades, TheScreenSellsStepsWhileTheCoinsLast) {
    const auto screen = OpenScreen();
    EXPECT_EQ(TextBelow(screen, "Price"), "<sprite=\"Coins\", index=0> 30");
    EXPECT_EQ(HeightOf("Bought"), 130);
    EXPECT_EQ(screen->CurrentAlertState(), UIAlertState::Upgrade);

    const auto buy = [&] {
        TapWhenReady(app, "Buy");
        app.RunFor(2);
    };
    // The 100 coins pay for 30 and 40. The third attempt needs 50 with only 30 left, so it buys
    // nothing and brings up a message.
    for (int attempt = 0; attempt < 3; ++attempt)
        buy();
    EXPECT_EQ(Coins()->Value(), 30);
    EXPECT_EQ(Main().AppliedUpgradesCount(), 2);
    // Two bought steps lie 350 apart, and the bar spans from the first to the second.
    EXPECT_EQ(HeightOf("Bar"), 350);
    EXPECT_EQ(screen->CurrentAlertState(), UIAlertState::None);
    EXPECT_EQ(Engine::Scenes::Find<FleetingMessage>()->GetComponent<Engine::Label>()->Text(),
              "You don't have enough <sprite=\"Coins\", index=0>coin_sprite");

    // The alert follows the wallet by itself: with 530 coins the step for 50 is affordable again.
    Coins()->Add(500);
    EXPECT_EQ(screen->CurrentAlertState(), UIAlertState::Upgrade);
    buy();
    buy();
    // The last two steps cost 50 + 60, so 530 becomes 420. With no step left there is neither an
    // alert nor a bubble.
    EXPECT_EQ(Coins()->Value(), 420);
    EXPECT_EQ(screen->CurrentAlertState(), UIAlertState::None);
    EXPECT_FALSE(Engine::Scenes::FindObject("Bubble"));
}

TEST_F(Upgrades, TheScreenTakesNothingForAStepThatWasBoughtElsewhere) {
    OpenScreen();
    // The open bubble still offers step 0, so the tap tries to buy it a second time.
    Main().ApplyUpgrade(0);
    TapWhenReady(app, "Buy");
    EXPECT_EQ(app.TakeErrors("out of turn"), 1);
    // Coins may be taken only once the step has been applied. Charging first would cost 30 for
    // nothing.
    EXPECT_EQ(Coins()->Value(), 100);
}

TEST_F(Upgrades, AScreenClosedDuringAPurchaseReopensOnTheNextStep) {
    const auto screen = OpenScreen();
    TapWhenReady(app, "Buy");
    // Switches the screen off right after the tap, before the purchase has played out.
    screen->Owner()->SetActive(false);
    screen->GetComponent<KUI::UIElementsGroup>()->ChangeVisibility(true);
    app.Step();
    EXPECT_EQ(TextBelow(screen, "Title"), "Clover");
    // One step has been bought, and each step adds 350: 130 + 350 = 480.
    EXPECT_EQ(HeightOf("Bought"), 480);
}
