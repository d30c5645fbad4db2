#pragma once

#include "engine/graphics/DrawList.h"
#include "engine/loop/Stepped.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A flat band through points in the world, whose width and colour change from its start to its end.
class Ribbon : public Component, public Drawable {
    ENGINE_TYPE(Ribbon, Component);

public:
    float StartWidth() const { return startWidth; }
    float EndWidth() const { return endWidth; }
    void SetStartWidth(float width) { startWidth = width; }
    void SetEndWidth(float width) { endWidth = width; }

    void DrawInWorld(DrawList& list, const View& view) final;

protected:
    struct Knot {
        Vec3 position;
        /// 0 at the start and 1 at the end.
        float progress = 0;
    };

    void OnEnabled() override { SetDrawn(true); }
    void OnDisabled() override { SetDrawn(false); }

private:
    virtual std::size_t KnotCount() const = 0;
    virtual Knot KnotAt(std::size_t index) const = 0;

    /// The band's two edges at a knot.
    std::array<DrawVertex, 2> EdgesAt(std::size_t index, const View& view) const;

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White;
    Color endColor = Color::White;
    /// Lies level, and does not turn to the camera.
    bool flat = false;
    BlendMode blend = BlendMode::Alpha;
    int sortingOrder = 0;
};

/// A ribbon through given points.
class LineRenderer final : public Ribbon {
    ENGINE_TYPE(LineRenderer, Ribbon);

public:
    /// Zero when there is no such point.
    Vec3 Point(std::size_t index) const { return index < points.size() ? points[index] : Vec3(); }
    /// Does nothing when there is no such point.
    void SetPoint(std::size_t index, Vec3 position);

private:
    std::size_t KnotCount() const override { return points.size(); }
    Knot KnotAt(std::size_t index) const override;

    std::vector<Vec3> points{Vec3(), Vec3(0, 0, 1)};
    /// Off, the points are in its object's own space.
    bool worldSpace = true;
};

/// A ribbon along the way that its object has come. It starts at the object.
class TrailRenderer final : public Ribbon, public Stepped<TrailRenderer> {
    ENGINE_TYPE(TrailRenderer, Ribbon);

public:
    /// Forgets the way so far, as after a jump to another place.
    void Clear() { marks.clear(); }

protected:
    void OnEnabled() override;

private:
    friend class Stepped<TrailRenderer>;

    struct Mark {
        Vec3 position;
        float time;
    };

    bool Step();
    std::size_t KnotCount() const override { return marks.size() + 1; }
    Knot KnotAt(std::size_t index) const override;

    /// How long a stretch of it lasts.
    float seconds = 0.3f;
    /// The least distance between two knots.
    float spacing = 0.1f;

    /// The oldest first.
    std::vector<Mark> marks;
};

}
