/*
 * Plays the survivor game to its perk offers and checks what the player sees of them, above all
 * after a kill and relaunch. The tests bring an offer up by playing or by adding experience, turn
 * the extra cards over with a rewarded video, and note the card names as text to hold against
 * those after the relaunch. Cards are judged by what a press would hit, so a card covered by
 * something else doesn't count as shown. A kill is followed by a wait for the level before
 * anything is looked up again, and a video must have loaded before a reveal is tried.
 */
#include "play/Survivor.h"

#include "ads/facade/PavroAds.h"
#include "core/variables/ScriptableFloatFormulaLink.h"
#include "levels/perks/PerksHandler.h"
#include "presentation/kui/UIElement.h"

using namespace PavroKit;
using Testing::Survivor;

namespace {

// One upright screen and one wide one. Tests pick them by index as well as in loops, so the order
// matters, and the widths must differ because they tell the photographs' names apart.
const std::array sizes{Engine::Vec2Int(540, 960), Engine::Vec2Int(1000, 700)};

Survivor SizedGame(Engine::Vec2Int size) {
    return Survivor({}, 1, [size] { Engine::Screen::SetSize(size.x, size.y); });
}

// Hidden covers both a card that isn't in the scene and one whose middle is covered by something
// else.
enum class Side { Hidden, Back, Face };

/// What the player sees of an extra card: what a press on its middle would meet.
Side SideOf(int card) {
    const auto object = Engine::Scenes::FindObject(fmt::format("Extra {}/Card", card));
    if (!object)
        return Side::Hidden;
    // Climbs from the object hit to the card. A hit on "Back" or on something inside it sets the
    // flag on the way up, so reaching the card gives Back; a hit on the card's name passes no
    // "Back" and gives Face.
    bool onBack = false;
    for (auto hit = Testing::ObjectAt(object); hit; hit = hit->Parent()) {
        onBack |= hit->Name() == "Back";
        if (hit == object)
            return onBack ? Side::Back : Side::Face;
    }
    // The climb ran out of parents without meeting the card, or nothing was hit at all: something
    // else would take the press.
    return Side::Hidden;
}

bool AllShow(Side side) {
    // All three must agree, so a false answer for one side doesn't mean that the cards show
    // another. `!AllShow(Side::Hidden)` holds as soon as one card can be pressed.
    return SideOf(1) == side && SideOf(2) == side && SideOf(3) == side;
}

/// Waits for the extra cards to lie face down, and turns them over with a video.
void Reveal(Survivor& game, const std::string& photo) {
    // ASSERT_TRUE leaves with a plain return, which is why this helper gives nothing back.
    ASSERT_TRUE(game.RunUntil([] { return AllShow(Side::Back); }, 3));
    game.RunFor(0.5f);
    // Checked a second time after the pause, so that cards which turn over by themselves don't
    // pass for cards that lie face down.
    ASSERT_TRUE(AllShow(Side::Back));
    game.Photograph(photo + "-face-down");
    Testing::TapWhenReady(game, "Reveal");
    // The longer limit has to take in the whole video as well as the turning of the cards.
    ASSERT_TRUE(game.RunUntil([] { return AllShow(Side::Face); }, 15));
    game.RunFor(1);
    game.Photograph(photo + "-revealed");
}

TEST(PerkOffer, TheExtraCardsOfTheOfferAfterARevealLieFaceDownUntilTheNextVideo) {
    for (const Engine::Vec2Int& size : sizes) {
        Survivor game = SizedGame(size);
        game.AwaitLevel("Intro");
        ASSERT_TRUE(game.RunUntil(&Ads::PavroAds::IsRewardedVideoLoaded));
        ASSERT_EQ(game.PlayUntil({"Perk Offer"}), "Perk Offer");
        Reveal(game, fmt::format("perks-{}", size.x));
        game.Choose("Extra 2/Card");
        ASSERT_TRUE(game.RunUntil([] { return !Survivor::Shows("Perk Offer"); }));

        // The reveal of the first offer must not carry over: Reveal starts by waiting for the
        // backs, and fails if these cards come face up.
        ASSERT_EQ(game.PlayUntil({"Perk Offer"}), "Perk Offer");
        Reveal(game, fmt::format("perks-again-{}", size.x));
    }
}

// In card order from index 0, so "Extra 2" is at [1].
std::vector<std::string> ExtraCardNames() {
    std::vector<std::string> names;
    for (int card = 1; card <= 3; ++card)
        names.push_back(Testing::TextOf(fmt::format("Extra {}/Card/Name", card)));
    return names;
}

TEST(PerkOffer, CardsRevealedBeforeAKillComeBackFaceUpWithoutAnotherVideo) {
    for (const Engine::Vec2Int& size : sizes) {
        Survivor game = SizedGame(size);
        game.AwaitLevel("Intro");
        ASSERT_TRUE(game.RunUntil(&Ads::PavroAds::IsRewardedVideoLoaded));
        ASSERT_EQ(game.PlayUntil({"Perk Offer"}), "Perk Offer");
        Reveal(game, fmt::format("perks-kill-{}", size.x));
        // Copied as text before the kill, to be compared with the cards of the next launch.
        const std::vector<std::string> revealed = ExtraCardNames();

        game.KillOnceWritten();
        game.AwaitLevel("Intro");
        ASSERT_TRUE(game.RunUntil([] { return AllShow(Side::Face); }, 5)) << "face up, with no video";
        game.RunFor(1);
        game.Photograph(fmt::format("perks-relaunched-{}", size.x));
        EXPECT_FALSE(Engine::Scenes::FindObject("Reveal Holder")->GetComponent<KUI::UIElement>()->Visible);
        EXPECT_EQ(ExtraCardNames(), revealed);

        game.Choose("Extra 2/Card");
        ASSERT_TRUE(game.RunUntil([] { return !Survivor::Shows("Perk Offer"); }));
        ASSERT_EQ(Roguelike::PerksHandler::AppliedPerks().size(), 1u);
        EXPECT_EQ(Roguelike::PerksHandler::AppliedPerks()[0]->AppliedDisplayName(), revealed[1]);
    }
}

TEST(PerkOffer, CardsRevealedInASaveOfTheEarlierFormComeBackFaceUpWithoutAnotherVideo) {
    // The second launch finds the save as the game wrote it before each group kept the reveals of its offers.
    int launches = 0;
    // Runs before each launch, and holds `launches` by reference, so the counter is declared ahead
    // of the game. The first launch plays on the save as it is, the second gets it rewritten, and
    // the third finds what the second left.
    Survivor game({}, 1, [&launches] {
        Engine::Screen::SetSize(sizes[0].x, sizes[0].y);
        if (++launches != 2)
            return;
        // The earlier form is a single string, the offer's cards and then its extra cards: "a,b"
        // and "c,d" become "a,b,c,d".
        Engine::Store::SetString("PERK_SCREEN_EXTRA_CARDS_REVEALED_OFFER",
                                 Engine::Store::GetString("All_SAVED_OFFER_PERKS") + "," +
                                     Engine::Store::GetString("All_SAVED_OFFER_EXTRA_PERKS"));
        // With these left in place, the launch could learn of the reveal from them, and the
        // earlier key would go untested.
        for (const char* key : {"All_SAVED_OFFER_REVEALED", "All_CONCLUDED_OFFERS_COUNT"})
            Engine::Store::Delete(key);
    });
    game.AwaitLevel("Intro");
    ASSERT_TRUE(game.RunUntil(&Ads::PavroAds::IsRewardedVideoLoaded));
    ASSERT_EQ(game.PlayUntil({"Perk Offer"}), "Perk Offer");
    Reveal(game, "perks-earlier-save");
    const std::vector<std::string> revealed = ExtraCardNames();

    game.KillOnceWritten();
    game.AwaitLevel("Intro");
    ASSERT_TRUE(game.RunUntil([] { return AllShow(Side::Face); }, 5)) << "face up, with no video";
    EXPECT_FALSE(Engine::Scenes::FindObject("Reveal Holder")->GetComponent<KUI::UIElement>()->Visible);
    EXPECT_EQ(ExtraCardNames(), revealed);
    // The key was set just before this launch, so its absence shows that the launch itself removed
    // it.
    EXPECT_FALSE(Engine::Store::Has("PERK_SCREEN_EXTRA_CARDS_REVEALED_OFFER"));

    // Kept now as the group keeps it, through the next relaunch too.
    game.KillOnceWritten();
    game.AwaitLevel("Intro");
    EXPECT_TRUE(game.RunUntil([] { return AllShow(Side::Face); }, 5));
}

/// As if the player had picked up enough sparks for the next rank.
void RankUp() {
    const auto ranks = Engine::Resources::Load<ScriptableFloatFormulaLink>("levels/Experience Curve");
    Engine::Resources::Load<ScriptableFloat>("levels/Experience")->Add(ranks->GetRequiredExp());
}

TEST(PerkOffer, ARankOfferQueuedBehindTheWavesOfferIsOwedUntilTakenAndNoLonger) {
    Survivor game = SizedGame(sizes[0]);
    game.AwaitLevel("Intro");
    ASSERT_EQ(game.PlayUntil({"Perk Offer"}), "Perk Offer");
    RankUp();
    // Gives the game a frame to take in the new experience before the kill, while the wave's offer
    // is still open.
    game.Step();

    game.KillOnceWritten();
    game.AwaitLevel("Intro");
    // One after the other, the second as the first goes.
    for (int offer = 1; offer <= 2; ++offer) {
        ASSERT_TRUE(game.RunUntilShown("Perk Offer", 5)) << offer;
        game.RunFor(1);
        game.Choose("Choice 1/Card");
        game.RunFor(1);
    }
    EXPECT_TRUE(game.RunUntil([] { return !Survivor::Shows("Perk Offer"); }));
    int takes = 0;
    // Adds up the takes instead of counting the perks: one perk taken twice and two perks taken
    // once both give 2.
    for (const auto& perk : Roguelike::PerksHandler::AppliedPerks())
        takes += perk->AppliesCount();
    EXPECT_EQ(takes, 2) << "the rank's offer and the wave's";

    game.KillOnceWritten();
    game.AwaitLevel("Intro");
    EXPECT_FALSE(game.RunUntilShown("Perk Offer", 3)) << "nothing is owed any more";
}

// The extra cards come first, at [0] to [2], then the choices at [3] to [5].
std::vector<std::string> CardNames() {
    std::vector<std::string> names = ExtraCardNames();
    for (int card = 1; card <= 3; ++card)
        names.push_back(Testing::TextOf(fmt::format("Choice {}/Card/Name", card)));
    return names;
}

/// Plays a few seconds into the wave, and ranks up there.
void RankUpMidWave(Survivor& game) {
    // With no names to wait for, this just plays for the given time.
    game.PlayUntil({}, 3);
    ASSERT_TRUE(Survivor::Level().IsWaveActive());
    RankUp();
    ASSERT_EQ(game.PlayUntil({"Perk Offer"}, 5), "Perk Offer");
}

TEST(PerkOffer, AnOfferRevealedMidWaveComesBackAsItWasWhenAKillPlaysTheWaveAgain) {
    Survivor game = SizedGame(sizes[1]);
    game.AwaitLevel("Intro");
    ASSERT_TRUE(game.RunUntil(&Ads::PavroAds::IsRewardedVideoLoaded));
    RankUpMidWave(game);
    Reveal(game, "perks-mid-wave");
    const std::vector<std::string> offered = CardNames();

    game.KillOnceWritten();
    game.AwaitLevel("Intro");
    // This rank was gained within the wave, which starts over, so no offer is due until the
    // experience is added again.
    EXPECT_FALSE(game.RunUntilShown("Perk Offer", 2)) << "the rank went with the wave";
    RankUpMidWave(game);
    EXPECT_TRUE(game.RunUntil([] { return AllShow(Side::Face); }, 5)) << "face up, with no video";
    EXPECT_EQ(CardNames(), offered) << "the same cards";
}

/// Ranks up a moment into the wave, before the player can have picked up any sparks, and waits for the offer's cards.
void RankUpEarly(Survivor& game) {
    game.PlayUntil({}, 0.5f);
    ASSERT_TRUE(Survivor::Level().IsWaveActive());
    RankUp();
    ASSERT_EQ(game.PlayUntil({"Perk Offer"}, 5), "Perk Offer");
    // The offer's window can be up before its cards are. Names are read right after this, so it
    // waits for an extra card that can be pressed.
    ASSERT_TRUE(game.RunUntil([] { return !AllShow(Side::Hidden); }, 5));
}

// Gives the first perk with a take, or an empty string when there is none. It identifies a take
// only while a single perk has been taken, so the tests call it before the second offer's card is
// chosen.
std::string TakenPerk() {
    for (const auto& perk : Roguelike::PerksHandler::AppliedPerks())
        if (perk->AppliesCount() > 0)
            return perk->AppliedDisplayName();
    return {};
}

TEST(PerkOffer, OffersTakenMidWaveComeBackInTurnAsTheyWereWhenAKillPlaysTheWaveAgain) {
    for (const Engine::Vec2Int& size : sizes) {
        Survivor game = SizedGame(size);
        game.AwaitLevel("Intro");
        ASSERT_TRUE(game.RunUntil(&Ads::PavroAds::IsRewardedVideoLoaded));
        // Two ranks in the wave: the first offer turned over with a video and an extra card taken, the second not.
        RankUpEarly(game);
        Reveal(game, fmt::format("perks-taken-mid-wave-{}", size.x));
        const std::vector<std::string> first = CardNames();
        game.Choose("Extra 2/Card");
        ASSERT_TRUE(game.RunUntil([] { return !Survivor::Shows("Perk Offer"); }));
        ASSERT_EQ(TakenPerk(), first[1]);
        RankUpEarly(game);
        const std::vector<std::string> second = CardNames();
        game.Choose("Choice 1/Card");
        ASSERT_TRUE(game.RunUntil([] { return !Survivor::Shows("Perk Offer"); }));
        game.PlayUntil({}, 0.5f);

        // With other random numbers, which would draw other cards.
        game.KillOnceWritten(2);
        game.AwaitLevel("Intro");
        EXPECT_EQ(TakenPerk(), "") << "the perks went with the wave";
        RankUpEarly(game);
        EXPECT_TRUE(game.RunUntil([] { return AllShow(Side::Face); }, 5)) << "face up, with no video";
        game.RunFor(1);
        game.Photograph(fmt::format("perks-taken-relaunched-{}", size.x));
        EXPECT_EQ(CardNames(), first) << "the same cards";
        EXPECT_FALSE(Engine::Scenes::FindObject("Reveal Holder")->GetComponent<KUI::UIElement>()->Visible);
        game.Choose("Extra 2/Card");
        ASSERT_TRUE(game.RunUntil([] { return !Survivor::Shows("Perk Offer"); }));
        EXPECT_EQ(TakenPerk(), first[1]);

        // The second offer's cards were not turned over before the kill, so they must come back
        // face down, though the first offer's came back face up.
        RankUpEarly(game);
        EXPECT_TRUE(game.RunUntil([] { return AllShow(Side::Back); }, 3));
        EXPECT_EQ(CardNames(), second) << "the next offer as it was";
    }
}

TEST(PerkOffer, AnOfferInTheLastSecondsOfAWaveHidesTheCountdownUntilItIsTaken) {
    for (const Engine::Vec2Int& size : sizes) {
        Survivor game = SizedGame(size);
        game.AwaitLevel("Intro");
        ASSERT_EQ(game.PlayUntil({"Countdown/Text"}), "Countdown/Text");
        game.RunFor(1);
        game.Photograph(fmt::format("countdown-{}", size.x));

        RankUp();
        ASSERT_TRUE(game.RunUntilShown("Perk Offer"));
        game.RunFor(1);
        game.Photograph(fmt::format("perks-countdown-{}", size.x));
        // Rules out that the countdown's text is gone merely because the wave has ended.
        EXPECT_TRUE(Survivor::Level().IsWaveActive());
        EXPECT_TRUE(Survivor::Shows("Perk Offer/Top/Title"));
        EXPECT_TRUE(Survivor::Shows("Countdown")) << "The countdown is still on";
        // The parent stays shown while its text does not, so the two are checked apart.
        EXPECT_FALSE(Survivor::Shows("Countdown/Text")) << "but not to be seen";

        game.Choose("Choice 1/Card");
        EXPECT_TRUE(game.RunUntilShown("Countdown/Text", 1));
    }
}

}
