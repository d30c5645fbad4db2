/*
 * Checks who is lent which currency bar: one already on screen comes first, otherwise a pool bar
 * is shown until every controller that fetched it has abandoned it. Loans are tracked by static
 * methods per consumable and controller name, so the order of Fetch and Abandon calls matters. The
 * pool holds a single spare bar, for Coins, and is filled by a hook after the first scene.
 */
#include "economy/Wallet.h"
#include "economy/bars/ConsumableUIBar.h"
#include "economy/bars/ConsumablesBarFetcher.h"
#include "engine/ui/Canvas.h"
#include "presentation/kui/UIElement.h"

using namespace PavroKit;
using namespace PavroKit::Consumables;
using namespace Testing;

namespace {

using Fetcher = ConsumablesBarFetcher;

TestApp::Options WithBarPool() {
    return WithWallet({.files = {{"project.yaml", "scenes: [Home]"}, {"Home.scene.yaml", R"(
children:
  - name: Pool
    components: [!Engine::Canvas {}, !PavroKit::Consumables::ConsumableBarFetcherPool { barsPool: ["@Spare"] }]
    children: [{ name: Spare, from: Bar, components: [!Engine::Canvas {}] }, { name: Sibling }]
)"}},
                       .hooks = {{Engine::StartupPhase::AfterFirstScene, &Fetcher::FillPool}}});
}

bool IsShown(const Ref<ConsumableUIBar>& bar) {
    return bar->GetComponent<KUI::UIElement>()->Visible;
}

}

TEST(ConsumablesBarFetcher, APoolBarShowsUntilItsLastControllerAbandonsIt) {
    TestApp app(WithBarPool());
    EXPECT_FALSE(Fetcher::Fetch(Gems(), "shop"));

    const auto spare = Fetcher::Fetch(Coins(), "shop");
    EXPECT_TRUE(IsShown(spare));
    // Spare starts at index 0 with Sibling behind it, so 1 means that the fetch moved it to the
    // end.
    EXPECT_EQ(spare->Owner()->SiblingIndex(), 1);
    Fetcher::MarkBarAsSuperior(Coins());
    EXPECT_TRUE(spare->GetComponent<Engine::Canvas>()->OverridesSorting());

    const auto header = app.Spawn<ConsumableUIBar>("from: Header");
    const auto borrower =
        app.Spawn("components: [!PavroKit::Consumables::BarFetcherObject { consumablesToFetch: [Consumables/Coins] }]");
    Fetcher::Abandon(Coins(), "shop");
    // This controller never fetched the bar, so its call must not end the loan that the borrower
    // object still holds.
    Fetcher::Abandon(Coins(), "stranger");
    EXPECT_TRUE(IsShown(spare));
    borrower->SetActive(false);
    EXPECT_FALSE(IsShown(spare));

    EXPECT_EQ(Fetcher::Fetch(Coins(), "shop"), header);
    Fetcher::Abandon(Coins(), "shop");
    EXPECT_TRUE(IsShown(header));
}

TEST(ConsumablesBarFetcher, ALoanEndsWithItsBar) {
    TestApp app(WithBarPool());
    const auto header = app.Spawn("from: Header");
    Fetcher::Fetch(Coins(), "forgetful");
    // The loan is still open at this point. If it passed on to the spare bar, the Abandon by shop
    // would leave a holder and the bar would stay visible.
    Engine::Destroy(header);
    app.Step();

    const auto spare = Fetcher::Fetch(Coins(), "shop");
    ASSERT_TRUE(spare);
    Fetcher::Abandon(Coins(), "shop");
    EXPECT_FALSE(IsShown(spare));
}
