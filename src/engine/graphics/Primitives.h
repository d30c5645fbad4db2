#pragma once

#include "engine/graphics/Geometry.h"
#include "engine/object/Describe.h"

namespace Engine {

/// The shapes that need no modelling. Each is centred on its origin and fills the unit cube, except that the capsule
/// is two units tall and the torus as tall as its tube. `Quad` faces back (-z); `Plane`, `Disc` and `Ring` face up.
enum class Shape { None, Box, RoundedBox, Sphere, Capsule, Cylinder, Cone, Torus, Quad, Plane, Disc, Ring };

/// A shape with its measures. Content may write the shape's name alone.
struct Primitive {
    ENGINE_RECORD(Primitive);

    /// Shapes that cover few pixels are drawn with few triangles.
    enum class Fineness { Fine, Coarse, Crude };

    Shape shape = Shape::None;
    Vec3 size{1, 1, 1};     ///< Unlike an object's scale, it leaves a rounded box's corners round.
    float rounding = 0.15f; ///< The radius of a rounded box's edges.
    float thickness = 0.2f; ///< The width of a ring's band or a torus's tube, out of an outer diameter of 1.

    Geometry Build(Fineness fineness) const;

    bool operator==(const Primitive&) const = default;
};

}
