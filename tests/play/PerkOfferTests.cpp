#include "play/Survivor.h"

#include "ads/facade/PavroAds.h"
#include "core/variables/ScriptableFloatFormulaLink.h"

using namespace PavroKit;
using Testing::Survivor;

namespace {

const std::array sizes{Engine::Vec2Int(540, 960), Engine::Vec2Int(1000, 700)};

Survivor SizedGame(Engine::Vec2Int size) {
    return Survivor({}, 1, [size] { Engine::Screen::SetSize(size.x, size.y); });
}

/// Whether a press on the extra card would meet its back, which is what the player sees of it.
bool LiesFaceDown(int card) {
    const auto back = Engine::Scenes::FindObject(fmt::format("Extra {}/Card/Back", card));
    if (!back)
        return false;
    for (auto hit = Testing::ObjectAt(back); hit; hit = hit->Parent())
        if (hit == back)
            return true;
    return false;
}

bool AllLieFaceDown() {
    return LiesFaceDown(1) && LiesFaceDown(2) && LiesFaceDown(3);
}

bool NoneLiesFaceDown() {
    return !LiesFaceDown(1) && !LiesFaceDown(2) && !LiesFaceDown(3);
}

void Reveal(Survivor& game) {
    ASSERT_TRUE(game.RunUntil([] { return Survivor::Shows("Reveal") && Testing::CanTap("Reveal"); }));
    ASSERT_TRUE(game.RunUntil(&AllLieFaceDown, 3));
    Testing::TapWhenReady(game, "Reveal");
    ASSERT_TRUE(game.RunUntil(&NoneLiesFaceDown, 15));
}

TEST(PerkOffer, TheExtraCardsOfTheOfferAfterARevealLieFaceDownUntilTheNextVideo) {
    for (const Engine::Vec2Int& size : sizes) {
        Survivor game = SizedGame(size);
        game.AwaitLevel("Intro");
        ASSERT_TRUE(game.RunUntil(&Ads::PavroAds::IsRewardedVideoLoaded));
        ASSERT_EQ(game.PlayUntil({"Perk Offer"}), "Perk Offer");
        Reveal(game);
        game.RunFor(1);
        game.Photograph(fmt::format("perks-revealed-{}", size.x));
        game.Choose("Extra 2/Card");
        ASSERT_TRUE(game.RunUntil([] { return !Survivor::Shows("Perk Offer"); }));

        ASSERT_EQ(game.PlayUntil({"Perk Offer"}), "Perk Offer");
        Reveal(game);
        game.RunFor(1);
        game.Photograph(fmt::format("perks-revealed-again-{}", size.x));
    }
}

TEST(PerkOffer, AnOfferInTheLastSecondsOfAWaveHidesTheCountdownUntilItIsTaken) {
    for (const Engine::Vec2Int& size : sizes) {
        Survivor game = SizedGame(size);
        game.AwaitLevel("Intro");
        ASSERT_EQ(game.PlayUntil({"Countdown/Text"}), "Countdown/Text");
        game.RunFor(1);
        game.Photograph(fmt::format("countdown-{}", size.x));

        // As if the player had picked up enough sparks for the next rank.
        const auto ranks = Engine::Resources::Load<ScriptableFloatFormulaLink>("levels/Experience Curve");
        Engine::Resources::Load<ScriptableFloat>("levels/Experience")->Add(ranks->GetRequiredExp());
        ASSERT_TRUE(game.RunUntilShown("Perk Offer"));
        game.RunFor(1);
        game.Photograph(fmt::format("perks-countdown-{}", size.x));
        EXPECT_TRUE(Survivor::Level().IsWaveActive());
        EXPECT_TRUE(Survivor::Shows("Perk Offer/Top/Title"));
        EXPECT_TRUE(Survivor::Shows("Countdown")) << "The countdown is still on";
        EXPECT_FALSE(Survivor::Shows("Countdown/Text")) << "but not to be seen";

        game.Choose("Choice 1/Card");
        EXPECT_TRUE(game.RunUntilShown("Countdown/Text", 1));
    }
}

}
