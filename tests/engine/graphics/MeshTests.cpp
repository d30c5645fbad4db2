/*
 * Checks the assets that renderers draw with: generated primitive meshes, meshes filled by hand,
 * materials and sprites. Meshes are judged by their bounds, winding and refusal of bad indices.
 * Materials are followed from the shared one to a renderer's own copy and back, and sprites are
 * loaded from files given as text to the TestApp.
 */
#include "engine/graphics/MeshRenderer.h"
#include "kit/TestApp.h"

using namespace Engine;
using Testing::TestApp;

TEST(Primitives, FillTheirBoxWithTrianglesThatFaceTheWayOfTheirNormals) {
    // The size each shape should really fill when asked for {2, 3, 4}. The capsule comes out twice
    // as tall as asked, the torus takes its height from its tube, and flat shapes have no extent
    // along one axis.
    const std::pair<Shape, Vec3> sizes[] = {
        {Shape::Box, {2, 3, 4}},      {Shape::RoundedBox, {2, 3, 4}}, {Shape::Sphere, {2, 3, 4}},
        {Shape::Capsule, {2, 6, 4}},  {Shape::Cylinder, {2, 3, 4}},   {Shape::Cone, {2, 3, 4}},
        {Shape::Torus, {2, 0.6f, 4}}, {Shape::Quad, {2, 3, 0}},       {Shape::Plane, {2, 0, 4}},
        {Shape::Disc, {2, 0, 4}},     {Shape::Ring, {2, 0, 4}},
    };
    TestApp app;
    for (const auto& [shape, size] : sizes) {
        SCOPED_TRACE(EnumName(shape));
        const Ref<Mesh> mesh = Mesh::Of({.shape = shape, .size = {2, 3, 4}});
        EXPECT_LT(Math::Distance(mesh->LocalBounds().size, size), 0.03f);
        for (const auto fineness :
             {Primitive::Fineness::Fine, Primitive::Fineness::Coarse, Primitive::Fineness::Crude}) {
            const Geometry& geometry = mesh->GeometryAt(fineness);
            const std::vector<int>& corners = geometry.submeshes[0];
            ASSERT_FALSE(corners.empty());
            for (std::size_t first = 0; first < corners.size(); first += 3) {
                const auto at = [&](int corner) { return geometry.vertices[corners[first + corner]]; };
                // The cross product of two edges points to the side the triangle faces, and must
                // agree with the first corner's normal. A triangle without area gives 0 and fails
                // as well.
                ASSERT_GT(Math::Dot(Math::Cross(at(1) - at(0), at(2) - at(0)), geometry.normals[corners[first]]), 0);
            }
        }
    }
}

TEST(Mesh, NeverHoldsATriangleWithoutItsVertices) {
    TestApp app;
    const Ref<Mesh> mesh = CreateAsset<Mesh>();
    const std::vector<Vec3> vertices{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    mesh->SetVertices(vertices);
    mesh->SetTriangles(std::array{0, 1, 2});
    // Index 3 is past the last of the three vertices, so the whole list is refused with one error
    // and the earlier triangles stay.
    mesh->SetTriangles(std::array{0, 1, 3});
    EXPECT_EQ(app.TakeErrors("do not fit its vertices"), 1);
    EXPECT_EQ(mesh->Triangles(), (std::vector{0, 1, 2}));

    // Shrinking the vertices below what the triangles use drops the triangles.
    mesh->SetVertices(std::span(vertices).first(2));
    EXPECT_TRUE(mesh->Triangles().empty());
}

TEST(MeshRenderer, CopiesItsMaterialOnFirstReadAndFallsBackWhenTheCopyIsDestroyed) {
    TestApp app;
    const auto first = app.Spawn<MeshRenderer>(R"(components: [!Engine::MeshRenderer {material: {color: "#f00"}}])");
    const Ref<Material> own = first->Material();
    own->SetColor("_Color", Color::Blue);
    // Cloned after the first renderer has turned its copy blue, yet the clone draws red: it starts
    // from the shared material, not from the other's copy.
    const Ref<MeshRenderer> second = Clone(first);
    EXPECT_EQ(first->Materials(), std::vector{own});
    EXPECT_EQ(first->DrawnMaterial(0).Color(), Color::Blue);
    EXPECT_EQ(second->DrawnMaterial(0).Color(), Color::Red);

    Destroy(own);
    app.Step();
    EXPECT_EQ(first->DrawnMaterial(0).Color(), Color::Red);
}

TEST(Sprite, KnowsItsSizeWithoutAWindowAndNamesABrokenFile) {
    // The stroke-width stands before the width to catch a search that takes any attribute ending
    // in "width". A width of 100% gives no size in pixels, so Boxed takes the last two numbers of
    // its viewBox, which may be parted by spaces or commas.
    TestApp app({.files = {{"Sized.svg", R"(<svg stroke-width="9" width="64px" height='32'/>)"},
                           {"Sized.import.yaml", "border: [1, 2, 3, 4]"},
                           {"Boxed.svg", R"(<?xml version="1.0"?><svg width="100%" viewBox="-5 -5 10,20"/>)"},
                           {"Broken.png", "not an image"}}});
    EXPECT_EQ(Resources::Load<Sprite>("Sized")->Size(), Vec2(64, 32));
    EXPECT_EQ(Resources::Load<Sprite>("Sized")->Border(), Vec4(1, 2, 3, 4));
    EXPECT_EQ(Resources::Load<Sprite>("Boxed")->Size(), Vec2(10, 20));
    // The result is not looked at; what counts is that one error names the file.
    Resources::Load<Sprite>("Broken");
    EXPECT_EQ(app.TakeErrors("Broken.png"), 1);
}
