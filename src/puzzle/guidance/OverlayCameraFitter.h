#pragma once

#include "core/Core.h"

namespace Engine {
class Camera;
}

namespace PavroKit::Puzzle {

/// Makes the camera that draws held pads over the board match the main camera, once.
class OverlayCameraFitter final : public Component {
    ENGINE_TYPE(OverlayCameraFitter, Component);

protected:
    void OnStarted() override;

private:
    Routine Fit();

    Ref<Engine::Camera> overlayCam;
    Ref<Engine::Camera> mainCam;
};

}
