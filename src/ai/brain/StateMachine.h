#pragma once

#include "ai/brain/State.h"

namespace PavroKit::AI3 {

/// What a `StateMachineOperator` runs.
template <class TState, class TTransition>
class IStateMachinesStatesContainer {
public:
    virtual std::vector<std::shared_ptr<TState>>& States() = 0;
    virtual TState* AnyState() const = 0;
    virtual TState* EntryState() const = 0;
    virtual TState* ExitState() const = 0;
    /// None when no state has that id.
    virtual TState* GetState(std::string_view guid) const = 0;

protected:
    ~IStateMachinesStatesContainer() = default;
};

using IStateMachine = IStateMachinesStatesContainer<State, StateTransition>;

/// A list of states. It adds the mandatory ones that its content leaves out; an entry state that is added so leads to
/// the first state that is listed.
class InternalStateMachine final : public IStateMachine {
    ENGINE_RECORD(InternalStateMachine);

public:
    InternalStateMachine() { AddMandatoryStates(); }

    std::vector<std::shared_ptr<State>>& States() override { return states; }
    State* AnyState() const override { return anyState; }
    State* EntryState() const override { return entryState; }
    State* ExitState() const override { return exitState; }
    State* GetState(std::string_view guid) const override;

    /// Gives its states their own copies of the external assets that they name.
    void Clone(const AssetTrail& trail);
    void OnDestroyed();

private:
    void AddMandatoryStates();
    template <class Kind>
    State* Find() const;
    template <class Kind>
    State* FindOrPrepend();

    std::vector<std::shared_ptr<State>> states;

    State* anyState = nullptr;
    State* entryState = nullptr;
    State* exitState = nullptr;
};

/// A state machine in a file of its own, which any number of brains can nest.
class SubStateMachine final : public DataAsset {
    ENGINE_TYPE(SubStateMachine, DataAsset);

public:
    InternalStateMachine& StateMachine() { return stateMachine; }

    void Clone(const AssetTrail& trail) { stateMachine.Clone(trail); }

private:
    void OnDestroyed() override { stateMachine.OnDestroyed(); }

    InternalStateMachine stateMachine;
};

}
