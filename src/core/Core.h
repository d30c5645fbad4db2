// What every file of the framework starts from: the engine's everyday names, usable without their namespace.
#pragma once

#include "engine/Engine.h"

namespace PavroKit {

namespace Math = Engine::Math;

using Engine::Callback;
using Engine::CancellationSource;
using Engine::CancellationToken;
using Engine::Color;
using Engine::Component;
using Engine::DataAsset;
using Engine::Event;
using Engine::LayerMask;
using Engine::Quat;
using Engine::Ref;
using Engine::Routine;
using Engine::RoutineHandle;
using Engine::SceneObject;
using Engine::Task;
using Engine::Time;
using Engine::Vec2;
using Engine::Vec3;

}
