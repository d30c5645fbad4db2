/*
 * Exposes a scene name to content and hands it to `PavroSceneManager` when `Load` is called.
 */
#include "core/scenes/SceneLoader.h"

#include "core/scenes/PavroSceneManager.h"

namespace PavroKit::SceneManagement {

ENGINE_DESCRIBE(SceneLoader) {
    ENGINE_FIELD(sceneName).Check(NamesAScene{});
    ENGINE_METHOD(Load);
}

void SceneLoader::Load() const {
    PavroSceneManager::LoadScene(sceneName);
}

}
