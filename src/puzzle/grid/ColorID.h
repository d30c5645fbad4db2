#pragma once

#include "core/Core.h"

namespace PavroKit::Puzzle {

/// One of the colours of agents, goals, keys, portals and pads. Two colours match only if they are the same asset.
class ColorID final : public DataAsset {
    ENGINE_TYPE(ColorID, DataAsset);

public:
    Engine::Color Color() const { return color; }

private:
    Engine::Color color;
};

/// What asks for no colour takes any.
inline bool Accepts(const Ref<ColorID>& required, const Ref<ColorID>& given) {
    return !required || required == given;
}

}
