/*
 * Lists a sprite's described fields and fills its texture from the bytes of an imported image
 * file.
 */
#include "engine/graphics/Sprite.h"

namespace Engine {

ENGINE_DESCRIBE(Sprite) {
    ENGINE_FIELD(border);
    ENGINE_FIELD(pivot);
    ENGINE_FIELD(pixelsPerUnit);
    type.Imports({".png", ".svg"}, [](Sprite& self, std::span<const std::byte> file) {
        self.texture = Engine::Texture::FromFile(self.ResourcePath(), file);
    });
}

}
