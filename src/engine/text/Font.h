#pragma once

#include "engine/content/DataAsset.h"
#include "engine/text/Typeface.h"

namespace Engine {

class Sprite;

/// A font file of the content.
class Font final : public DataAsset {
    ENGINE_TYPE(Font, DataAsset);

public:
    /// The default one when its file is broken.
    Typeface& Glyphs() const { return typeface ? *typeface : Typeface::Default(); }

private:
    std::shared_ptr<Typeface> typeface;
};

/// The sprites that `<sprite>` tags may name. Labels use the asset at the resource path "Inline Sprites".
class InlineSprites final : public DataAsset {
    ENGINE_TYPE(InlineSprites, DataAsset);

public:
    /// None when there is no such sprite, which is logged once for each name, unless the content lists none at all.
    static Ref<Sprite> Find(std::string_view name, int index);

private:
    std::map<std::string, std::vector<Ref<Sprite>>, std::less<>> sprites;

    std::set<std::string, std::less<>> reported;
};

}
