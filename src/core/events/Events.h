#pragma once

#include "core/Core.h"

namespace PavroKit {

using IntEvent = Event<int>;
using IntFloatEvent = Event<int, float>;
using SceneObjectEvent = Event<Ref<SceneObject>>;

}
