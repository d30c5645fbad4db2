#include "engine/scene/Scenes.h"
#include "levels/between/WaveCompleteReactor.h"
#include "levels/shop/InRunShopScreen.h"

namespace PavroKit::GameTemplates::Action {

/// The step between two waves that opens the shop, and waits until the player has left it.
class WaveCompleteInrunShopOfferModule final : public WaveCompleteModule {
    ENGINE_TYPE(WaveCompleteInrunShopOfferModule, WaveCompleteModule);

    void OnInitialize() override { shopScreen = Engine::Scenes::Find<Roguelike::InRunShopScreen>(); }

    Routine Process(int) override {
        isConcluded = false;
        shopScreen->Show({this, [this] { isConcluded = true; }});
        while (!isConcluded)
            co_await Engine::NextFrame();
    }

    Ref<Roguelike::InRunShopScreen> shopScreen;
    bool isConcluded = false;
};

ENGINE_DESCRIBE(WaveCompleteInrunShopOfferModule) {
    type.Menu("Inrun Shop Offer");
}

}
