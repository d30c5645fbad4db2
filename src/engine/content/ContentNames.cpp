/*
 * Checks names that content uses against the names that exist, once both are known. `Collect`
 * starts a round, the calls that follow only record, and `Resolve` compares and ends it, so a name
 * may be asked for before it is given. Outside a round, nothing is recorded.
 */
#include "engine/content/ContentNames.h"

#include "engine/loop/Global.h"
#include "engine/loop/Log.h"

namespace Engine {

namespace {

struct Asked {
    std::string set;
    std::string name;
    std::string where;
};

struct NamesState {
    bool collecting = false;
    // The known names of each set; a set in `open` accepts any name.
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> given;
    std::set<std::string, std::less<>> open;
    std::vector<Asked> asked;
};

NamesState& State() {
    return Global<NamesState>();
}

}

void ContentNames::Collect() {
    State() = {};
    State().collecting = true;
}

bool ContentNames::IsCollecting() {
    return State().collecting;
}

void ContentNames::Give(std::string_view set, std::string name) {
    if (IsCollecting())
        State().given[std::string(set)].insert(std::move(name));
}

void ContentNames::GiveAny(std::string_view set) {
    if (IsCollecting())
        State().open.emplace(set);
}

void ContentNames::Ask(std::string_view set, std::string name, std::string where) {
    if (IsCollecting())
        State().asked.push_back({std::string(set), std::move(name), std::move(where)});
}

int ContentNames::Resolve() {
    // Takes the records and ends the round in one step, so a second call finds nothing and returns
    // 0.
    NamesState state = std::exchange(State(), {});
    static const std::set<std::string, std::less<>> none;
    // A template is read again for each file that places it, and would ask again from the same place.
    std::set<std::tuple<std::string_view, std::string_view, std::string_view>> reported;
    int errors = 0;
    for (const Asked& asked : state.asked) {
        const auto found = state.given.find(asked.set);
        const auto& given = found != state.given.end() ? found->second : none;
        // The last test comes into play only for a missing name, and fails when the same name was
        // already reported from the same place. Asked for from two places, it counts as two
        // errors.
        if (given.contains(asked.name) || state.open.contains(asked.set) ||
            !reported.emplace(asked.set, asked.name, asked.where).second)
            continue;
        ++errors;
        Log::Error(fmt::format("{}: there is no {} '{}'. The {}s are: {}", asked.where, asked.set, asked.name,
                               asked.set, given.empty() ? "none" : fmt::format("{}", fmt::join(given, ", "))));
    }
    return errors;
}

}
