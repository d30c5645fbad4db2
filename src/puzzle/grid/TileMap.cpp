/*
 * Keeps the tiles in one ordered map, keyed by position rounded to whole cells, where a later Set
 * replaces the cell's tile.
 */
#include "puzzle/grid/TileMap.h"

#include "core/utilities/Extentions.h"

namespace PavroKit::Puzzle {

namespace {

struct KeyOrder {
    // Compares x, then y, then z: (1, 0, 5) sorts before (1, 2, 0).
    bool operator()(GridKey a, GridKey b) const { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); }
};

auto& Tiles() {
    return Engine::Global<std::map<GridKey, Ref<Tile>, KeyOrder>>();
}

}

GridKey ToGridKey(Vec3 position) {
    return Vector3Extentions::RoundToInt(position);
}

Ref<Tile> TileMap::At(GridKey key) {
    const auto found = Tiles().find(key);
    return found != Tiles().end() ? found->second : nullptr;
}

void TileMap::Set(GridKey key, Ref<Tile> tile) {
    Tiles()[key] = std::move(tile);
}

void TileMap::Clear() {
    Tiles().clear();
}

}
