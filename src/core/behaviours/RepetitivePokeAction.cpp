#include "core/behaviours/RepetitivePokeAction.h"

#include "engine/storage/Store.h"

namespace PavroKit {

ENGINE_DESCRIBE(RepetitivePokeAction) {
    ENGINE_FIELD(id);
    ENGINE_FIELD(firstActionAfterPokes);
    ENGINE_FIELD(repeatedActionAfterPokes);
    ENGINE_FIELD(OnFirstAction);
    ENGINE_FIELD(OnAction);
    ENGINE_METHOD(Poke);
}

void RepetitivePokeAction::Poke() {
    // Read each time, so that a poke that comes before the component is created cannot lower the saved count.
    const std::string key = "POKES_" + ID();
    const int pokes = Engine::Store::GetInt(key) + 1;
    Engine::Store::SetInt(key, pokes);

    const int sinceFirst = pokes - firstActionAfterPokes;
    if (sinceFirst == 0) {
        OnFirstAction.Raise();
        OnAction.Raise();
    } else if (sinceFirst > 0 && repeatedActionAfterPokes != 0 && sinceFirst % repeatedActionAfterPokes == 0) {
        OnAction.Raise();
    }
}

}
