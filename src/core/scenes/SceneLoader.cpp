#include "core/scenes/SceneLoader.h"

#include "core/scenes/PavroSceneManager.h"

namespace PavroKit::SceneManagement {

ENGINE_DESCRIBE(SceneLoader) {
    ENGINE_FIELD(sceneName);
    ENGINE_METHOD(Load);
}

void SceneLoader::Load() const {
    PavroSceneManager::LoadScene(sceneName);
}

}
