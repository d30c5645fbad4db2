/*
 * Hands the modules their owner, lets them look up what they act on, and runs key-driven ones when
 * their keys are pressed. Components are sought on the owner's object, and a failed search is
 * logged with the module's type name.
 */
#include "demos/testing/CharacterTesting.h"

#include "core/logging/PavroDebugger.h"
#include "core/utilities/Annotations.h"
#include "engine/input/Input.h"

namespace PavroKit {

ENGINE_DESCRIBE(CharacterTestingModule) {}

void CharacterTestingModule::Initialize(Ref<CharacterTesting> owner) {
    // Has to be set before `OnInitialize`, where modules search the character through this
    // reference.
    characterTesting = std::move(owner);
    OnInitialize();
}

const SceneObject& CharacterTestingModule::Character() const {
    return *characterTesting->Owner();
}

void CharacterTestingModule::ReportMissing(std::string_view what) const {
    PavroDebugger::Log("Character Testing", fmt::format("{} finds no {}.", GetType().ShortName(), what), LogType::Error,
                       characterTesting.Get());
}

ENGINE_DESCRIBE(ActionOnInputTestingModule) {
    ENGINE_FIELD(inputKey);
    ENGINE_FIELD(secondaryKey);
}

void ActionOnInputTestingModule::FrameUpdate() {
    using Engine::Input;
    // The order of the keys matters: the secondary key has to be down already when the input key
    // is pressed. Pressing it last does nothing.
    if (Input::WasKeyPressed(inputKey) && (secondaryKey == Engine::Key::None || Input::IsKeyHeld(secondaryKey)))
        OnInputReceived();
}

ENGINE_DESCRIBE(CharacterTesting) {
    type.Annotate(PolymorphicListContainerAttribute{"modules", false, "Module", "Modules"}, "modules");
}

void CharacterTesting::OnCreated() {
    // The base's own creation comes first, and only then is each module given its owner.
    Base::OnCreated();
    ForEachModule([this](CharacterTestingModule& module) { module.Initialize(this); });
}

}
