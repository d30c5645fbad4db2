/*
 * Runs the perk selection screen and the applied perks list in a launched app and checks what a
 * player would meet: cards, stars, pause and touch block. Small templates nest into one another,
 * star into card, card into holder and holder into screen, and the constructor puts them into the
 * options before it launches. A test queues offers through PerksHandler, answers them by a tap or
 * a direct conclusion, and runs the app in between. The helpers find objects by path, so the names
 * in the templates and in the tests must agree.
 */
#include "ads/Startup.h"
#include "audio/players/MusicPlayer.h"
#include "audio/players/SFXPlayer.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "kit/Pointer.h"
#include "levels/perks/PerksFixture.h"
#include "levels/perks/ui/AppliedPerksListUI.h"
#include "levels/perks/ui/PerkSelectionScreen.h"
#include "presentation/controls/KButton.h"
#include "presentation/services/TouchBlocker.h"

using namespace PavroKit;
using namespace PavroKit::Roguelike;
using Engine::Scenes;
using Testing::TapWhenReady;

namespace {

// Title must stay the first child: Stars skips one child and reads the rest as stars. It also has
// the card's one label, where Face finds the name. The animator and the UIElement don't use scaled
// time, because the time scale is 0 while an offer is on show.
constexpr const char* card = R"(
components:
  - !Engine::Rect { size: [120, 160] }
  - !Engine::Image {}
  - !PavroKit::KButton {}
  - !PavroKit::KUI::UIElement { MenuDependent: false, Visible: true, UseUnscaledTime: true }
  - !Engine::Animator { realTime: true, enabled: false }
  - !PavroKit::Roguelike::PerkCardWithStars
    title: "@Title"
    icon: "@"
    dimmedStarHolders: ["@Star 1", "@Star 2", "@Star 3"]
    litStarHolders: ["@Star 1/Lit", "@Star 2/Lit", "@Star 3/Lit"]
    comingStarHolders: ["@Star 1/Coming", "@Star 2/Coming", "@Star 3/Coming"]
children:
  - { name: Title, components: [!Engine::Label {}] }
  - { name: Star 1, from: Star }
  - { name: Star 2, from: Star }
  - { name: Star 3, from: Star }
)";

// Stars looks up both children by name and reads their alpha; a star with both at zero counts as
// dim.
constexpr const char* star = R"(
children:
  - { name: Lit, components: [!Engine::CanvasGroup {}] }
  - { name: Coming, components: [!Engine::CanvasGroup {}] }
)";

// The holder gives a card its place: the card moves relative to it, and a seated card has local
// position zero.
constexpr const char* holder = R"(
components: [!Engine::Rect {}]
children: [{ name: Card, from: Card }]
)";

// The two components sit on the canvas, which stays active; the groups below it switch their own objects off.
constexpr const char* screen = R"(
components:
  - !Engine::Canvas {}
  - !Engine::Raycaster {}
  - !PavroKit::Roguelike::PerkSelectionScreen
    myUIEG: "@Panel"
    blockTouchOnShowDuration: 1
    cards:
      - { holder: "@Main 1", card: "@Main 1/Card", uie: "@Main 1/Card" }
      - { holder: "@Main 2", card: "@Main 2/Card", uie: "@Main 2/Card" }
      - { holder: "@Main 3", card: "@Main 3/Card", uie: "@Main 3/Card" }
  - !PavroKit::Roguelike::PerkScreenExtraCards
    perkSelectionScreen: "@"
    revealBTN: "@Watch"
    revealButtonUIE: "@Watch"
    extraCardsAnimator: "@Block"
    cards: ["@Extra 1/Card", "@Extra 2/Card", "@Extra 3/Card"]
    cardAnimators: ["@Extra 1/Card", "@Extra 2/Card", "@Extra 3/Card"]
    cardButtons: ["@Extra 1/Card", "@Extra 2/Card", "@Extra 3/Card"]
    cardHolders: ["@Extra 1", "@Extra 2", "@Extra 3"]
    cardsUIEG: "@Extras"
    extraCardsTXTUIE: "@Caption"
    topElements: "@Top"
    topElementsNormalPlacement: "@Top Normal"
    topElementsUpperPlacement: "@Top Upper"
    extraCardsElements: "@Block"
    extraCardsNormalPlacement: "@Block Normal"
    extraCardsRevealedPlacement: "@Block Revealed"
    extraCardsTempParent: "@Top Normal"
children:
  - name: Panel
    components:
      - !PavroKit::KUI::UIElementsGroup { UseUnscaledTime: true, AnimatedElements: ["@"] }
      - !PavroKit::KUI::UIElement {}
    children:
      - { name: Top Normal, components: [!Engine::Rect { y: 100 }] }
      - { name: Top Upper, components: [!Engine::Rect { y: 200 }] }
      - { name: Block Normal, components: [!Engine::Rect { y: -150 }] }
      - { name: Block Revealed, components: [!Engine::Rect { y: -50 }] }
      - name: Top
        components: [!Engine::Rect {}]
        children:
          - { name: Main 1, from: Holder, components: [!Engine::Rect { x: -150 }] }
          - { name: Main 2, from: Holder }
          - { name: Main 3, from: Holder, components: [!Engine::Rect { x: 150 }] }
      - name: Extras
        components: [!PavroKit::KUI::UIElementsGroup { UseUnscaledTime: true }]
        children:
          - name: Block
            components: [!Engine::Rect {}, !Engine::Animator { realTime: true }]
            children:
              - { name: Extra 1, from: Holder, components: [!Engine::Rect { x: -150 }] }
              - { name: Extra 2, from: Holder }
              - { name: Extra 3, from: Holder, components: [!Engine::Rect { x: 150 }] }
          - { name: Caption, components: [!PavroKit::KUI::UIElement { UseUnscaledTime: true }] }
          - name: Watch
            components:
              - !Engine::Rect { y: -300 }
              - !Engine::Image {}
              - !PavroKit::KButton {}
              - !PavroKit::KUI::UIElement { UseUnscaledTime: true }
              - !PavroKit::Ads::RVButton { loadingIndicator: "@Spinner" }
            children: [{ name: Spinner, components: [!PavroKit::MotionFactory::InOutMotionController {}] }]
)";

// Launches in its constructor, so a test body comes too late to change the options of that launch.
class PerkScreen : public Testing::PerksFixture {
protected:
    PerkScreen() {
        options.files["Star.template.yaml"] = star;
        options.files["Card.template.yaml"] = card;
        options.files["Holder.template.yaml"] = holder;
        options.files["Screen.template.yaml"] = screen;
        // Replaces the base fixture's level, which has just a player, with one that also holds the
        // screen.
        options.files["Level.scene.yaml"] = "children: [{ from: Player }, { from: Screen }]";
        // Rewarded ads load by themselves here, as no test asks for a load before it taps Watch.
        options.files["Pavro Settings/Ads.asset.yaml"] =
            "!PavroKit::Ads::PavroAdsSettings { enabled: true, autoLoadRewardedAds: true }";
        options.files["Pavro Settings/Max.asset.yaml"] = "!PavroKit::Ads::MaxAdsSocketSettings { enabled: true }";
        options.files["Pavro Settings/Norv.asset.yaml"] = "!PavroKit::Ads::NorvAdsSocketSettings { enabled: false }";
        options.files["Pavro Settings/Music.asset.yaml"] = "!PavroKit::MusicPlayerSettings {}";
        options.files["Pavro Settings/SFX.asset.yaml"] = "!PavroKit::SFXPlayerSettings {}";
        // These go behind the hooks of the base fixture, which keep their places at the front of
        // the list.
        options.hooks.insert(options.hooks.end(),
                             {&MusicPlayer::Initialize, &SFXPlayer::Initialize, &TouchBlocker::Initialize});
        std::ranges::copy(AdsStartupHooks(), std::back_inserter(options.hooks));
        Launch();
    }

    // Inactive objects are included because the screen switches off holders that it has no perk
    // for, and their cards must still be found.
    static Ref<PerkCard> CardIn(const std::string& holderName) {
        return Scenes::FindObject(holderName + "/Card", Engine::Inactive::Include)->GetComponent<PerkCard>();
    }
    // The default lookup passes over inactive objects, so a blocker that is switched off counts as
    // no block.
    static bool TouchesAreBlocked() { return bool(Scenes::FindObject("TouchBlocker_Canvas")); }
    /// Gives the card's perk.
    Ref<Perk> Choose(const std::string& holderName) {
        // Read before the tap: the tap concludes the offer, and the next one in the queue may put
        // another perk on the same card.
        const Ref<Perk> perk = CardIn(holderName)->DisplayedPerk();
        TapWhenReady(*app, holderName + "/Card");
        return perk;
    }
    void WatchVideoUntilTheRevealStarts() {
        PerksHandler::DisplayOffer(Group(), 3);
        // Longer than the one second of blockTouchOnShowDuration, so the block checked at the end
        // isn't the one from showing the screen.
        app->RunFor(2.5f);
        TapWhenReady(*app, "Watch");
        ASSERT_TRUE(
            app->RunUntil([] { return !Scenes::FindObject("Watch")->GetComponent<KButton>()->Interactable(); }));
        // A failed ASSERT returns from this helper only, and the calling test goes on. The macros
        // also need the helper to return void.
        ASSERT_TRUE(TouchesAreBlocked());
    }

    /// "*" for a lit star, "+" for the coming one and "." for a dim one.
    static std::string Stars(const Ref<PerkCard>& shown) {
        std::string stars;
        // Skips Title, then reads the stars in child order.
        for (const auto& object : shown->Owner()->Children().subspan(1)) {
            // Any alpha above zero will do, so a group in the middle of a fade counts as shown.
            const auto shows = [&](const char* name) {
                return object->FindChild(name)->GetComponent<Engine::CanvasGroup>()->Alpha() > 0;
            };
            // A star that the card switched off adds no character: a perk with a limit of two
            // gives two characters although the card has three stars. Lit wins when both groups
            // are visible.
            if (object->IsActiveSelf())
                stars += shows("Lit") ? '*' : shows("Coming") ? '+' : '.';
        }
        return stars;
    }
    // An offer shows the name of the level to come and the applied list that of the current one:
    // after one take of A they read "A II *+" and "A I *.".
    static std::string Face(const Ref<PerkCard>& shown) {
        return shown->Owner()->GetComponentInChildren<Engine::Label>()->Text() + ' ' + Stars(shown);
    }
};

// Pair has two perks, so a request for three fills two cards and leaves the third holder off. That
// makes Main 3 the sign that the second offer, drawn from seven perks, is on show.
TEST_F(PerkScreen, PausesUntilTheLastQueuedOfferIsAnswered) {
    PerksHandler::DisplayOffer(Group("Pair"), 3);
    PerksHandler::DisplayOffer(Group(), 3);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(TouchesAreBlocked());
    EXPECT_FALSE(Scenes::FindObject("Main 3"));

    const Ref<Perk> first = Choose("Main 2");
    EXPECT_EQ(PerksHandler::AppliedPerks(), PerkList{first});
    // A second tap on the way out must not answer the next offer.
    CardIn("Main 2")->GetComponent<KButton>()->Press();
    // Had the second press answered the queued offer, nothing would be left to show and the scale
    // would be back at 1.
    EXPECT_EQ(Time::Scale(), 0);

    ASSERT_TRUE(app->RunUntil([] { return bool(Scenes::FindObject("Main 3")); }));
    EXPECT_TRUE(Choose("Main 3")->IsApplied());
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(TouchesAreBlocked());
}

// A is kept out of the first offer so that its conclusion can't take A a second time, which would
// leave Pair with nothing. B is at its limit of two already, so Pair, asked for three, gives A
// alone.
TEST_F(PerkScreen, AnOfferThatArrivesWhileItIsVisibleSwapsTheCards) {
    Take("A");
    Take("B");
    Take("B");
    PerksHandler::DisplayOffer(Group(), 1, PerkList{PerkOf("A")});
    PerksHandler::DisplayOffer(Group("Pair"), 3);
    // Outlasts the one second touch block of the first show, so the block seen after the
    // conclusion belongs to the swap.
    app->RunFor(1.2f);

    PerksHandler::ConcludeOffer(0);
    EXPECT_TRUE(TouchesAreBlocked());
    app->RunFor(0.6f);
    EXPECT_FALSE(TouchesAreBlocked());
    EXPECT_EQ(Face(CardIn("Main 1")), "A II *+");
}

TEST_F(PerkScreen, AVideoMakesTheExtraCardsSelectable) {
    WatchVideoUntilTheRevealStarts();
    // The extra cards can't be tapped when the reveal starts; Choose waits until the card is
    // ready.
    EXPECT_FALSE(CardIn("Extra 2")->GetComponent<KButton>()->Interactable());

    const Ref<Perk> chosen = Choose("Extra 2");
    EXPECT_EQ(PerksHandler::AppliedPerks(), PerkList{chosen});
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(PerkScreen, HidingInMidRevealFreesTheTouchesAndSeatsTheCards) {
    WatchVideoUntilTheRevealStarts();
    // Stops part of the way into the reveal. The assertion proves that the card is away from its
    // seat, without which the last check could pass for a card that had not moved.
    app->RunFor(0.45f);
    ASSERT_NE(CardIn("Extra 3")->Owner()->LocalPosition(), Math::Zero);

    // No frame runs between this call and the checks, so the release of the touches and the
    // seating of the cards must happen inside it.
    Scenes::Find<PerkSelectionScreen>()->ConcludeDisplayedOffer(0);
    EXPECT_FALSE(TouchesAreBlocked());
    EXPECT_EQ(CardIn("Extra 3")->Owner()->LocalPosition(), Math::Zero);
}

TEST_F(PerkScreen, LeavingTheSceneLeavesNothingFrozenOrBlocked) {
    // The second pass plays in the scene that the first one loaded. Both leave with the offer
    // unanswered, so it is the scene load that has to restore the time scale and lift the block.
    for (const bool duringReveal : {false, true}) {
        if (duringReveal)
            WatchVideoUntilTheRevealStarts();
        else
            PerksHandler::DisplayOffer(Group(), 3);
        LoadScene("Level");
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_FALSE(TouchesAreBlocked());
    }
}

TEST_F(PerkScreen, TheAppliedListHasOneCardPerPerkInOrder) {
    // Taken before the list exists, so the list must read what is already applied as well as
    // follow later takes.
    Take("C");
    // The pool starts with one card and the test needs three, so the list has to add cards.
    const auto list = app->Spawn<AppliedPerksListUI>(R"(
components: [!Engine::Canvas {}, !PavroKit::Roguelike::AppliedPerksListUI { cardsPool: { pool: ["@Card"], poolHolder: "@" } }]
children: [{ name: Card, from: Card }])");
    const auto faces = [&] {
        std::string text;
        for (const auto& shown : list->Owner()->GetComponentsInChildren<PerkCard>())
            text += Face(shown) + '|';
        return text;
    };

    for (const char* name : {"A", "C", "B"})
        Take(name);
    // The second take of C updates its card in place: it stays first, now at level two with both
    // stars lit.
    EXPECT_EQ(faces(), "C II **|A I *.|B I *.|");

    // The reset and the take of D happen while the list is off, so it must catch up when it comes
    // back on. No card of A, B or C may remain.
    list->Owner()->SetActive(false);
    PerksHandler::ResetSavedData();
    Take("D");
    list->Owner()->SetActive(true);
    Take("E");
    Take("F");
    EXPECT_EQ(faces(), "D I *.|E I *.|F I *.|");
}

}
