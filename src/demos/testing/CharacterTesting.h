#pragma once

#include "core/modules/InternallyModularComponent.h"
#include "core/modules/ModulesContainer.h"
#include "engine/input/Key.h"

namespace PavroKit {

class CharacterTesting;

/// One debug aid of a `CharacterTesting`.
class CharacterTestingModule : public InternalModule {
    ENGINE_TYPE(CharacterTestingModule, InternalModule);

public:
    void Initialize(Ref<CharacterTesting> owner);

protected:
    /// A component of the tested character; none, with an error, when it has no such thing.
    template <class T>
    Ref<T> FindTarget() const {
        const Ref<T> target = Character().GetComponent<T>();
        if (!target)
            ReportMissing(Engine::TypeOf<T>().ShortName());
        return target;
    }
    void ReportMissing(std::string_view what) const;

    Ref<CharacterTesting> characterTesting;

private:
    const SceneObject& Character() const;
};

using CharacterTestingModulesContainer = ModulesContainer<CharacterTestingModule>;

/// Runs one debug action each time that its key goes down. Without a key it never does.
class ActionOnInputTestingModule : public CharacterTestingModule {
    ENGINE_TYPE(ActionOnInputTestingModule, CharacterTestingModule);

public:
    bool UseUpdate() const override { return true; }

protected:
    void FrameUpdate() override;
    virtual void OnInputReceived() = 0;

private:
    Engine::Key inputKey = Engine::Key::None;
    /// If set, it has to be held at that moment.
    Engine::Key secondaryKey = Engine::Key::None;
};

/// Debug aids for a character in a development scene. Put it last among the character's components, so that those
/// which its modules use have woken.
class CharacterTesting final : public InternallyModularComponent<CharacterTestingModule> {
    ENGINE_TYPE(CharacterTesting, InternallyModularComponent<CharacterTestingModule>);

protected:
    void OnCreated() override;
};

}
