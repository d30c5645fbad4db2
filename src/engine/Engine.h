// The everyday face of the engine. Physics, navigation, UI, graphics, sound and input have headers of their own.
#pragma once

#include "engine/content/DataAsset.h"
#include "engine/loop/Global.h"
#include "engine/loop/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Color.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Math.h"
#include "engine/object/Event.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
