/*
 * Spawns cubes that carry an outline and checks what the outline leaves on things it shares or
 * borrows: the renderer's material list, texture coordinate channel 3 and the submeshes of the
 * mesh, and the overlay colour drawn for the actor. The fixture's app supplies the mask and fill
 * materials as in-memory files, and the tests then act through the component and look at the
 * renderer or mesh. Frames are stepped by hand wherever a result is due later than the call.
 */
#include "engine/graphics/MeshRenderer.h"
#include "kit/TestApp.h"
#include "presentation/outline/ActorHighlighterModule.h"
#include "presentation/outline/PavroOutline.h"

using namespace PavroKit;
using Engine::MeshRenderer;

namespace {

class Outlines : public testing::Test {
protected:
    // The "@" references point at the cube's own object, so the outline, its renderer and the
    // highlighter module all work on the same cube, and a test can reach the others from the
    // returned outline.
    Ref<PavroOutline> SpawnCube() {
        return app.Spawn<PavroOutline>(R"(components:
            - !Engine::MeshRenderer { mesh: Box }
            - !PavroKit::PavroOutline { renderers: ["@"], meshFilters: ["@"], outlineColor: "#fff" }
            - !PavroKit::PavroActor { modules: [!PavroKit::ActorHighlighterModule { renderers: ["@"], outline: "@" }] })");
    }

    Testing::TestApp app{
        {.files = {{"Materials/OutlineMask.asset.yaml", "!Engine::Material { shading: OutlineMask }"},
                   {"Materials/OutlineFill.asset.yaml", "!Engine::Material { shading: OutlineFill }"}}}};
};

TEST_F(Outlines, TheMaterialsAreOnTheRendererOnlyWhileItIsEnabled) {
    const auto outline = SpawnCube();
    const auto renderer = outline->GetComponent<MeshRenderer>();
    outline->SetEnabled(false);
    outline->SetEnabled(true);
    outline->SetOutlineMode(PavroOutline::Mode::SilhouetteOnly);
    app.Step();
    // One material of its own plus the mask at index 1 and the fill at index 2. Had the off and on
    // above added a second pair without taking the first away, there would be 5.
    ASSERT_EQ(renderer->MaterialCount(), 3);
    const auto fill = renderer->SharedMaterial(2);
    EXPECT_EQ(fill->Name(), "OutlineFill (Instance)");
    EXPECT_EQ(renderer->SharedMaterial(1)->GetFloat("_ZTest"), 4);
    EXPECT_EQ(fill->GetFloat("_ZTest"), 5);
    EXPECT_EQ(fill->GetFloat("_OutlineWidth"), 0);
    EXPECT_EQ(fill->GetColor("_OutlineColor"), Color::White);

    outline->SetEnabled(false);
    EXPECT_EQ(renderer->MaterialCount(), 1);
}

TEST_F(Outlines, ASharedMeshIsSmoothedOnceUntilItsOutlineGoes) {
    const auto first = SpawnCube();
    const auto mesh = first->GetComponent<MeshRenderer>()->SharedMesh();
    ASSERT_EQ(std::ssize(mesh->TextureCoordinates(3)), mesh->VertexCount());
    // At a box corner (h, h, h) the three face normals add up to (1, 1, 1), which points the same
    // way as the corner seen from the centre. The normalized position therefore serves as the
    // expected smooth normal.
    for (int i = 0; i < mesh->VertexCount(); ++i)
        EXPECT_TRUE(Math::Approximately(mesh->TextureCoordinates(3)[i], Math::Normalized(mesh->Vertices()[i])));

    // Emptying the channel by hand makes a second smoothing visible: it stays empty when another
    // cube uses the mesh, and is filled again once the first cube's outline has gone.
    mesh->SetTextureCoordinates(3, std::span<const Vec3>());
    SpawnCube();
    EXPECT_TRUE(mesh->TextureCoordinates(3).empty());
    Engine::Destroy(first->Owner());
    app.Step();
    SpawnCube();
    EXPECT_FALSE(mesh->TextureCoordinates(3).empty());
}

TEST_F(Outlines, AMeshOfSeveralPartsGainsOneThatIsTheWhole) {
    const auto mesh = Engine::CreateAsset<Engine::Mesh>();
    mesh->SetVertices(std::array{Math::Zero, Math::Up, Math::Right, Math::One});
    mesh->SetSubmeshCount(2);
    mesh->SetTriangles(std::array{0, 1, 2}, 0);
    mesh->SetTriangles(std::array{1, 3, 2}, 1);
    const auto renderer =
        app.Spawn<MeshRenderer>("components: [!Engine::MeshRenderer { moreMaterials: [{ gloss: 1 }] }]");
    renderer->SetMesh(mesh);

    renderer->Owner()->AddComponent<PavroOutline>(std::mem_fn(&PavroOutline::FetchReferences));
    ASSERT_EQ(mesh->SubmeshCount(), 3);
    // The added part joins the two triangles {0, 1, 2} and {1, 3, 2}, so it holds 2 * 3 = 6
    // indices.
    EXPECT_EQ(mesh->Triangles(2).size(), 6u);
}

TEST_F(Outlines, OneWithoutRenderersStaysInert) {
    app.Spawn<PavroOutline>("components: [!PavroKit::PavroOutline {}]")->SetOutlineColor(Color::Red);
    app.Step(2);
    // Two frames and a colour change still yield a single error.
    EXPECT_EQ(app.TakeErrors("Pavro Outline - There are no renderers, the outline will not work."), 1);
}

TEST_F(Outlines, TheHighlightWithTheLowestPriorityTintsOnlyItsOwnActor) {
    const auto outline = SpawnCube();
    const auto bystander = SpawnCube();
    auto& highlighter = *outline->GetComponent<PavroActor>()->GetModule<ActorHighlighterModule>();
    const auto looksOf = [](const Ref<PavroOutline>& cube) {
        return std::pair(cube->GetComponent<MeshRenderer>()->DrawnMaterial(0).GetColor("_OverlayColor2"),
                         cube->OutlineColor());
    };

    // The last value is the priority and the lowest wins, so "hit" with 1 beats "aim" with 2. The
    // flag decides whether the outline is tinted too: "aim" has it off, so its green never shows
    // and the outline goes back to white.
    highlighter.AddHighlighter("hit", {Color::Red, true, Color::Yellow, 1});
    highlighter.AddHighlighter("aim", {Color::Blue, false, Color::Green, 2});
    EXPECT_EQ(looksOf(outline), std::pair(Color::Red, Color::Yellow));
    EXPECT_EQ(looksOf(bystander), std::pair(Color::Clear, Color::White));
    highlighter.RemoveHighlighter("hit");
    EXPECT_EQ(looksOf(outline), std::pair(Color::Blue, Color::White));
    highlighter.RemoveHighlighter("aim");
    EXPECT_EQ(looksOf(outline), looksOf(bystander));
}

}
