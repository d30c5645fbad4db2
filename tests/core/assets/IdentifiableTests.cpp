/*
 * Checks a character asset's names and icons, above all that icons are counted per request and
 * that bad indices do no harm. The fixture loads one asset with two icons, and each test starts
 * with a fresh app.
 */
#include "core/assets/IdentifiableScriptableObject.h"
#include "engine/graphics/Sprite.h"
#include "kit/TestApp.h"

namespace PavroKit {
namespace {

class Identifiable : public testing::Test {
protected:
    // The first icon is given by address and has to be requested; the second refers to the asset
    // directly and is there at once.
    Testing::TestApp app{{.files = {
                              {"Face.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"></svg>)"},
                              {"Hero.asset.yaml", "!PavroKit::CharacterIdentity { icons: [{ address: Face }, Face] }"},
                          }}};
    Ref<CharacterIdentity> hero = Engine::Resources::Load<CharacterIdentity>("Hero");
};

TEST_F(Identifiable, FallsBackOnItsNameAndSurvivesBadIndices) {
    EXPECT_EQ(hero->ID(), "Hero");
    EXPECT_EQ(hero->DisplayName(), "");
    // The valid indices are 0 and 1, so these lie just outside at either end.
    for (const int index : {-1, 2}) {
        EXPECT_FALSE(hero->RequestIcon(index) || hero->GetIconIfLoaded(index));
        EXPECT_FALSE(hero->RequestLockedIcon(index) || hero->GetLockedIconIfLoaded(index));
        hero->ReleaseIcon(index);
        hero->ReleaseLockedIcon(index);
        EXPECT_EQ(hero->GetDisplayName(index), "");
    }
    EXPECT_EQ(app.TakeErrors("no display name"), 2);
}

TEST_F(Identifiable, AnIconIsReleasedByItsLastUser) {
    // A release without a request must not be counted, or the two requests below would be used up
    // too early.
    hero->ReleaseIcon(0);
    EXPECT_TRUE(hero->RequestIcon(0) && hero->RequestIcon(0));
    // The requests are accepted, but no step has run to finish the load.
    EXPECT_FALSE(hero->GetIconIfLoaded(0));
    EXPECT_TRUE(hero->GetIconIfLoaded(1));

    hero->ReleaseIcon(0);
    EXPECT_EQ(Engine::AssetHandle::UseCount({"Face"}), 1);
    hero->ReleaseIcon(0);
    EXPECT_EQ(Engine::AssetHandle::UseCount({"Face"}), 0);
}

}
}
