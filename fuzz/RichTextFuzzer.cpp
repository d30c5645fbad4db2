// Any bytes are a text: each character that the parser gives lies within them, in order.
#include "engine/text/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    std::vector<Engine::StyledCharacter> characters;
    Engine::ParseRichText(source, characters);

    std::size_t earliest = 0;
    for (const Engine::StyledCharacter& character : characters) {
        const bool isInOrder = character.sourceOffset >= earliest && character.sourceOffset < size;
        const bool isFinite = std::isfinite(character.scale) && std::isfinite(character.position.value_or(0));
        if (!isInOrder || !isFinite || source.find(character.spriteName, character.sourceOffset) == source.npos)
            std::abort();
        earliest = character.sourceOffset + 1;
    }
    return 0;
}
