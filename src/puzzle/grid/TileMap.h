#pragma once

#include "core/Core.h"

namespace PavroKit::Puzzle {

class Tile;

/// A cell of the grid. Its height is part of it.
using GridKey = Engine::Vec3Int;

GridKey ToGridKey(Vec3 position);

/// Says which tile holds each cell.
class TileMap {
public:
    /// None for an empty cell.
    static Ref<Tile> At(GridKey key);
    static void Set(GridKey key, Ref<Tile> tile);
    static void Clear();
};

}
