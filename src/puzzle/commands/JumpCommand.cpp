#include "puzzle/commands/JumpCommand.h"

#include "core/utilities/KBezier.h"
#include "engine/animation/Animator.h"
#include "puzzle/commands/CommandObject.h"
#include "puzzle/crowd/CrowdController.h"
#include "puzzle/grid/SpecialTiles.h"

namespace PavroKit::Puzzle {

namespace {

/// Whether a jump of `duration` seconds has come `share` of its way, its block, the portal's edge or its end, after
/// `flown` seconds. A moment of whole frames falls on the frame that all but ties with it, also in a jump taken up from
/// saved times.
bool HasFlown(double flown, float share, float duration) {
    return flown + savedTimeError >= double{share} * duration;
}

}

ENGINE_DESCRIBE(JumpCommand) {
    type.Menu("Game Specific/Command/Jump Command");
    ENGINE_FIELD(jumpHeight);
    ENGINE_FIELD(jumpLength);
    ENGINE_FIELD(jumpScale);
    ENGINE_FIELD(jumpIntoPortalScale);
    ENGINE_FIELD(canBeBlockedDuringJump);
}

void JumpCommand::ExcecuteCommand(const Ref<Character>& agent) {
    TakeUp(agent, 0, std::nullopt);
}

void JumpCommand::TakeUp(const Ref<Character>& agent, float elapsed, std::optional<Character::Obstruction> found) {
    if (jumpLength >= 1)
        agent->StartRoutine(Jump(agent, CrowdController::Instance(), elapsed, found));
    else if (!std::exchange(hasReportedLength, true))
        ReportFault(this, "must jump at least one cell");
}

Character::Obstruction JumpCommand::FindObstacle(Vec3 start, Vec3 forward) const {
    const Vec3 landing(ToGridKey(start + forward * static_cast<float>(jumpLength)));
    for (int cell = 1; canBeBlockedDuringJump && cell <= jumpLength; ++cell)
        if (const Ref<Tile> block = DespawnerTile::BlockAt(ToGridKey(start + forward * static_cast<float>(cell))))
            return {cell, Math::Distance(start, block->Owner()->Position()) / Math::Distance(start, landing)};
    return {};
}

bool JumpCommand::StartsAnotherJump(const Tile& tile, const Character& agent) {
    if (!tile.IsActive() || !tile.CurCommandObject())
        return false;
    const CommandData& data = tile.CurCommandObject()->CommandData();
    const auto jump = data.command.As<JumpCommand>();
    return jump && jump->jumpLength >= 1 && Accepts(data.colorID, agent.ColorID());
}

Routine JumpCommand::Jump(Ref<Character> agent, Ref<CrowdController> crowd, float elapsed,
                          std::optional<Character::Obstruction> found) {
    const Ref<SceneObject> body = agent->Owner();
    const Ref<Engine::Animator> animator = agent->CharacterAnimator();
    const auto length = static_cast<float>(jumpLength);
    const float duration = length / crowd->CrowdSpeed();
    const Vec3 start = body->Position();
    const Vec3 end = start + body->Forward() * length;
    const Vec3 control = (start + end) / 2.f + Math::Up * jumpHeight;
    const Vec3 groundScale = body->LocalScale();

    // What the take-off found, also for a jump taken up in a later launch, where the blocks may have changed since.
    const Character::Obstruction obstruction = found ? *found : FindObstacle(start, body->Forward());
    const auto block =
        obstruction.cell > 0
            ? TileMap::At(ToGridKey(start + body->Forward() * static_cast<float>(obstruction.cell))).As<DespawnerTile>()
            : nullptr;
    const Ref<Tile> landing = TileMap::At(ToGridKey(end));
    const auto portal = landing.As<PortalTile>();
    const bool entersPortal = portal && portal->Takes(agent);
    bool portalScales = false;

    const double startTime = Time::PreciseNow() - elapsed;
    // By the frame before this one, for a jump taken up in a later launch.
    bool reachedBlock = HasFlown(elapsed - Time::Delta(), obstruction.threshold, duration);
    agent->flight = Character::Flight{this, start, crowd->Clock() - elapsed, obstruction};
    crowd->PauseAgent(agent);
    while (!HasFlown(Time::PreciseNow() - startTime, 1, duration)) {
        const double flown = Time::PreciseNow() - startTime;
        const float t = std::min(static_cast<float>(flown) / duration, 1.f);
        if (animator)
            animator->Play("Jump", 0, t);
        body->SetPosition(KBezier::GetPointOnQuadraticCurve(t, start, control, end));
        if (!portalScales)
            body->SetLocalScale(Math::Lerp(groundScale, Vec3(jumpScale), 1 - std::abs(2 * t - 1)));

        // Met as the agent reaches it. A key may have opened it since the take-off, and then the agent is past it.
        if (block && HasFlown(flown, obstruction.threshold, duration) && !std::exchange(reachedBlock, true) &&
            block->IsActive()) {
            agent->flight.reset();
            block->OnTileEnter(agent);
            co_return;
        }
        if (entersPortal && HasFlown(flown, (length - 1) / length, duration) && !std::exchange(portalScales, true))
            portal->OnTileBorderEnter(agent, Vec3(jumpIntoPortalScale));
        co_await Engine::NextFrame();
    }

    if (!portalScales)
        body->SetLocalScale(groundScale);
    body->SetPosition(end);
    agent->flight.reset();
    if (animator)
        animator->CrossFade("Run", 0.15f);
    if (landing)
        landing->OnTileEnter(agent);
    // A portal has resumed the agent already, and the next jump keeps it paused.
    if (!entersPortal && !(landing && StartsAnotherJump(*landing, *agent)))
        crowd->ResumeAgent(agent);
}

}
