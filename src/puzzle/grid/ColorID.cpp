/*
 * Describes the colour asset: its menu entry and its colour.
 */
#include "puzzle/grid/ColorID.h"

namespace PavroKit::Puzzle {

ENGINE_DESCRIBE(ColorID) {
    type.Menu("Game Specific/Color ID");
    ENGINE_FIELD(color);
}

}
