#pragma once

#include "engine/graphics/Camera.h"
#include "engine/storage/Store.h"
#include "engine/ui/Image.h"
#include "play/Game.h"
#include "puzzle/commands/CommandObject.h"
#include "puzzle/crowd/CrowdController.h"
#include "puzzle/flow/LevelManager.h"
#include "puzzle/grid/FillingTiles.h"
#include "puzzle/grid/SpecialTiles.h"

namespace Testing {

/// The tile puzzle, played with the pointer.
class PuzzleGame : public Game {
public:
    /// A pad carried to a cell of the board.
    struct Move {
        std::string pad;
        int x;
        int z;
    };
    using Solution = std::vector<Move>;

    /// The shipped campaign's, by level and section.
    static inline const std::vector<std::vector<Solution>> solutions = {
        {{{"Right", -2, 2}}},
        {{{"Red Left", 0, 1}, {"Blue Right", 0, 3}}, {{"Up", 0, -3}, {"Blue Right", 0, -1}, {"Red Left", 0, 3}}},
        {{{"Jump", -2, -1}, {"Right", -2, 3}}},
        {{{"Blue Right", 0, -1}, {"Red Left", 0, 3}}},
        {{{"Up", 2, -3}, {"Red Left", -1, 3}, {"Jump", 0, 4}}},
    };

    explicit PuzzleGame(int levelIndex, int sectionIndex = 0)
        : Game("Puzzle", 1, [=] {
              Engine::Store::SetInt("LATEST_LEVEL_INDEX", levelIndex);
              Engine::Store::SetInt("LATEST_LEVEL_SECTION_INDEX", sectionIndex);
              Engine::Store::SetInt("LATEST_LEVEL_NUMBER", levelIndex + 1);
          }) {
        NextLaunch().beforeStart = nullptr;
        Step(2);
    }
    explicit PuzzleGame(std::string scene) : Game(std::move(scene)) { Step(2); }
    /// A campaign of one section of its own.
    explicit PuzzleGame(std::map<std::string, std::string> section)
        : Game("Puzzle", 1, {}, [&] {
              section.emplace("puzzle/Campaign.asset.yaml",
                              "!PavroKit::Puzzle::Campaign { levels: [{ levelSections: [puzzle/sections/Own] }] }");
              return section;
          }()) {
        Step(2);
    }
    /// From `scene` (the splash when empty), with `beforeStart` before every launch.
    PuzzleGame(std::string scene, std::function<void()> beforeStart)
        : Game(std::move(scene), 1, std::move(beforeStart)) {}

    /// From the splash, or the home screen, to the puzzle, as a player goes there.
    [[nodiscard]] bool OpenThePuzzle() {
        if (!RunUntil([] { return Shows("Open Puzzle") && CanTap("Open Puzzle"); }, 20))
            return false;
        TapWhenReady(*this, "Open Puzzle");
        return RunUntilScene("Puzzle");
    }

    /// Leaves the game as `how` says and launches it again: "killed" without the save written at close (but with what
    /// the frames committed written first, as these tests are about the moment), "closed" after
    /// a close; anything else goes on playing.
    void Leave(std::string_view how) {
        if (how == "killed")
            KillOnceWritten();
        else if (how == "closed")
            Restart();
    }

    static Engine::Ref<Engine::SceneObject> Pad(std::string_view name) {
        return Engine::Scenes::FindObject(fmt::format("{}(Clone)", name));
    }
    static bool LiesAt(std::string_view pad, Engine::Vec3 place) {
        return Engine::Math::Approximately(Pad(pad)->Position(), place);
    }
    static std::string Section() { return Engine::Scenes::Find<PavroKit::Puzzle::LevelSection>()->Owner()->Name(); }
    static Engine::Vec2 OnScreen(Engine::Vec3 point) { return Engine::Camera::Main()->WorldToScreenPoint(point); }

    void Carry(const Move& move) {
        Press(*this, OnScreen(Pad(move.pad)->Position()));
        DragTo(*this, OnScreen(Engine::Vec3(move.x, 0, move.z)));
        Step(10);
    }

    void Play(const Solution& moves) {
        for (const Move& move : moves) {
            Carry(move);
            Release(*this);
            RunFor(0.6f);
        }
    }

    /// Takes a picture at each of two sizes, the default last, a frame after each change of size.
    void Look(std::string_view name) {
        for (const Engine::Vec2Int& size : {Engine::Vec2Int(1000, 700), {540, 960}}) {
            Engine::Screen::SetSize(size.x, size.y);
            Step();
            Game::Photograph(fmt::format("{}-{}", name, size.x));
        }
    }

    /// The publisher's mission events so far.
    std::vector<std::string> Missions() const {
        constexpr std::string_view prefix = "Analytics: mission ";
        std::vector<std::string> missions;
        for (const std::string& line : Lines())
            if (line.starts_with(prefix))
                missions.push_back(line.substr(prefix.size()));
        return missions;
    }
};

/// What a relaunch must neither take away nor give: the crowd in the order in which it spawned, the fills of the goals
/// and keys, the blocks, the pads on the board, and the clock.
struct PuzzleBoard {
    struct Agent {
        std::string color;
        Engine::Vec3 position;
        Engine::Vec3 forward;
    };

    static PuzzleBoard Now() {
        using namespace PavroKit::Puzzle;
        using Engine::Scenes;
        PuzzleBoard board;
        for (const Engine::Ref<Character>& agent : CrowdController::Instance()->AllAgents()) {
            const Engine::SceneObject& body = *agent->Owner();
            board.crowd.push_back({agent->ColorID()->ResourcePath(), body.Position(), body.Forward()});
        }
        for (const Engine::Ref<GoalTile>& goal : Scenes::FindAll<GoalTile>())
            board.fills.push_back(goal->CurrentProgress());
        for (const Engine::Ref<KeyTile>& key : Scenes::FindAll<KeyTile>())
            board.fills.push_back(key->CurrentProgress());
        for (const Engine::Ref<DespawnerTile>& block : Scenes::FindAll<DespawnerTile>()) {
            const Engine::Vec3 place = block->Owner()->Position();
            // Its cell on the board, wherever the key has slid it.
            const bool holdsItsCell = TileMap::At(ToGridKey({place.x, 0, place.z})) == block;
            board.blocks.push_back({block->IsActive(), place.y, holdsItsCell});
        }
        for (const Engine::Ref<Tile>& tile : Scenes::FindAll<Tile>())
            if (const auto& pad = tile->CurCommandObject())
                board.pads.push_back(fmt::format("{} at {}", pad->Owner()->Name(), Text(tile->Owner()->Position())));
        board.seconds = Game::Shows("Seconds") ? TextOf("Seconds") : "";
        if (const auto bar = Scenes::FindObject("Time Left"))
            board.timeLeft = bar->GetComponent<Engine::Image>()->FillAmount();
        board.running = Scenes::Find<LevelManager>()->IsLevelInProgress();
        return board;
    }

    /// What is not the same: other agents or places, other fills, pads or times.
    std::vector<std::string> Differences(const PuzzleBoard& other) const {
        constexpr float distance = 0.001f;
        std::vector<std::string> differences;
        const auto differ = [&](std::string what, const auto& is, const auto& was) {
            differences.push_back(fmt::format("{}: {} (expected {})", what, is, was));
        };
        if (crowd.size() != other.crowd.size())
            differ("agents", crowd.size(), other.crowd.size());
        for (std::size_t i = 0; i < std::min(crowd.size(), other.crowd.size()); ++i) {
            const Agent& is = crowd[i];
            const Agent& was = other.crowd[i];
            if (is.color != was.color || Engine::Math::Distance(is.position, was.position) > distance ||
                Engine::Math::Distance(is.forward, was.forward) >= 0.001f)
                differ(fmt::format("agent {}", i),
                       fmt::format("{} {} {}", is.color, Text(is.position), Text(is.forward)),
                       fmt::format("{} {} {}", was.color, Text(was.position), Text(was.forward)));
        }
        if (fills.size() != other.fills.size())
            differ("fills", fills.size(), other.fills.size());
        for (std::size_t i = 0; i < std::min(fills.size(), other.fills.size()); ++i)
            if (std::abs(fills[i] - other.fills[i]) > 1e-4f)
                differ(fmt::format("fill {}", i), fills[i], other.fills[i]);
        if (blocks.size() != other.blocks.size())
            differ("blocks", blocks.size(), other.blocks.size());
        for (std::size_t i = 0; i < std::min(blocks.size(), other.blocks.size()); ++i)
            if (blocks[i].isActive != other.blocks[i].isActive ||
                std::abs(blocks[i].height - other.blocks[i].height) > distance ||
                blocks[i].holdsItsCell != other.blocks[i].holdsItsCell)
                differ(fmt::format("block {}", i), blocks[i].Text(), other.blocks[i].Text());
        if (pads != other.pads)
            differ("pads", fmt::format("{}", fmt::join(pads, ", ")), fmt::format("{}", fmt::join(other.pads, ", ")));
        if (seconds != other.seconds)
            differ("seconds", seconds, other.seconds);
        if (std::abs(timeLeft - other.timeLeft) > 1e-4f)
            differ("time left", timeLeft, other.timeLeft);
        if (running != other.running)
            differ("running", running, other.running);
        return differences;
    }

    /// Without the agents that have walked off it. They count nothing, and go as a physics step finds them in the
    /// edge's trigger: a relaunch starts the steps anew, so one may go a frame later than in a game never left.
    PuzzleBoard OnTheBoard() const {
        PuzzleBoard board = *this;
        std::erase_if(board.crowd, [](const Agent& agent) {
            const Engine::Vec3 place = agent.position;
            return place.x < -3.5f || place.x > 3.5f || place.z < -3.5f || place.z > 4.5f;
        });
        return board;
    }

    /// The same agents in the same places, and the same fills.
    void ExpectSame(const PuzzleBoard& other, std::string_view what) const {
        for (const std::string& difference : Differences(other))
            ADD_FAILURE() << what << ", " << difference;
    }

    /// As lines of text, to be read back by `From`.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const Agent& agent : crowd)
            lines.push_back(fmt::format("agent {} {} {}", agent.color, Text(agent.position), Text(agent.forward)));
        for (const float fill : fills)
            lines.push_back(fmt::format("fill {}", fill));
        for (const Block& block : blocks)
            lines.push_back("block " + block.Text());
        for (const std::string& pad : pads)
            lines.push_back("pad " + pad);
        lines.push_back("seconds " + seconds);
        lines.push_back(fmt::format("time {}", timeLeft));
        lines.push_back(fmt::format("running {}", running ? 1 : 0));
        return lines;
    }

    static PuzzleBoard From(const std::vector<std::string>& lines) {
        PuzzleBoard board;
        for (const std::string& line : lines) {
            const auto space = line.find(' ');
            const std::string kind = line.substr(0, space);
            const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
            std::istringstream in(rest);
            if (kind == "agent") {
                Agent& agent = board.crowd.emplace_back();
                in >> agent.color >> agent.position.x >> agent.position.y >> agent.position.z >> agent.forward.x >>
                    agent.forward.y >> agent.forward.z;
            } else if (kind == "fill") {
                in >> board.fills.emplace_back();
            } else if (kind == "block") {
                Block& block = board.blocks.emplace_back();
                in >> block.isActive >> block.height >> block.holdsItsCell;
            } else if (kind == "pad") {
                board.pads.push_back(rest);
            } else if (kind == "seconds") {
                board.seconds = rest;
            } else if (kind == "time") {
                in >> board.timeLeft;
            } else if (kind == "running") {
                in >> board.running;
            }
        }
        return board;
    }

    static std::string Text(Engine::Vec3 v) { return fmt::format("{} {} {}", v.x, v.y, v.z); }

    std::vector<Agent> crowd;
    std::vector<float> fills;
    struct Block {
        bool isActive = false;
        float height = 0;
        bool holdsItsCell = false;

        std::string Text() const { return fmt::format("{} {} {}", isActive ? 1 : 0, height, holdsItsCell ? 1 : 0); }
    };
    std::vector<Block> blocks;
    /// Each pad that lies on a tile, with the tile's place.
    std::vector<std::string> pads;
    std::string seconds;
    float timeLeft = 0;
    bool running = false;
};

}
