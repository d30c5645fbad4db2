/*
 * Checks the two ways a component can become the single instance of its type. Latest replaces the
 * holder each time one is created, while Sole yields to a holder that is still alive. In both
 * cases the slot empties when the holder is destroyed, and only a component created after that
 * fills it again.
 */
#include "core/utilities/StaticInstance.h"
#include "kit/TestApp.h"

namespace StaticInstanceFixtures {

using namespace PavroKit;
using Testing::TestApp;

class Latest final : public Component, public StaticInstance<Latest> {
    ENGINE_TYPE(Latest, Component);

protected:
    void OnCreated() override { SetInstance(this); }
};
ENGINE_DESCRIBE(Latest) {}

class Sole final : public Component, public StaticInstance<Sole> {
    ENGINE_TYPE(Sole, Component);

protected:
    void OnCreated() override { ClaimInstance(this); }
};
ENGINE_DESCRIBE(Sole) {}

TEST(StaticInstance, TheLastCreatedTakesOverAndTheFirstClaimedKeepsItWhileItLives) {
    TestApp app;
    const auto latest = [&] { return app.Spawn<Latest>("components: [!StaticInstanceFixtures::Latest {}]"); };
    const auto sole = [&] { return app.Spawn<Sole>("components: [!StaticInstanceFixtures::Sole {}]"); };

    // Two of each kind are alive at once, so the checks below tell a takeover from a refusal.
    latest();
    const auto secondLatest = latest();
    const auto firstSole = sole();
    sole();
    EXPECT_EQ(Latest::Instance(), secondLatest);
    EXPECT_EQ(Sole::Instance(), firstSole);

    Engine::Destroy(secondLatest->Owner());
    Engine::Destroy(firstSole->Owner());
    // Lets both destructions take effect before the slots are read.
    app.Step();
    EXPECT_FALSE(Latest::Instance()) << "an earlier one does not come back";
    EXPECT_FALSE(Sole::Instance()) << "a later one that was turned away does not come back";
    const auto thirdSole = sole();
    EXPECT_EQ(Sole::Instance(), thirdSole);
}

}
