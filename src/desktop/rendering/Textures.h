#pragma once

#include "desktop/rendering/DriverCache.h"
#include "desktop/rendering/Gl.h"
#include "engine/graphics/Texture.h"

namespace Desktop {

/// Decodes and uploads the engine's textures as they are drawn, with premultiplied alpha so that edges have no fringe.
class Textures {
public:
    enum class Wrap { Clamp, Repeat };

    /// `magnification` is how many screen pixels one of the texture's pixels covers: an SVG is rasterised again when it
    /// is shown larger than ever before. A broken file is reported once, and shows nothing.
    void Bind(const Engine::Texture& texture, float magnification, Wrap wrap);

    void EndFrame() { copies.EndFrame(); }

private:
    struct Copy {
        Gl::Texture name;
        std::uint64_t revision = 0;
        int scale = 0;
        Wrap wrap = Wrap::Repeat;
    };

    DriverCache<Engine::Texture, Copy> copies;
};

}
