#pragma once

namespace Engine {

/// A member's place in a `Roster`, which it gives up when it leaves or dies.
class RosterPlace {
public:
    RosterPlace() = default;
    RosterPlace(const RosterPlace&) = delete;
    RosterPlace& operator=(const RosterPlace&) = delete;
    ~RosterPlace() { Leave(); }

    void Leave() {
        previous->next = next;
        next->previous = previous;
        previous = next = this;
    }

private:
    template <class Member>
    friend class Roster;

    RosterPlace* previous = this;
    RosterPlace* next = this;
    void* member = nullptr;
};

/// The cameras, lights or renderers that are on, in the order in which they joined. Joining and leaving take constant
/// time and no memory, and either side may die first.
template <class Member>
class Roster {
public:
    void Add(Member& member, RosterPlace& place) {
        place.Leave();
        place.member = &member;
        place.previous = ends.previous;
        place.next = &ends;
        ends.previous->next = &place;
        ends.previous = &place;
    }

    /// `visit` must not make a member leave.
    void ForEach(std::invocable<Member&> auto visit) const {
        for (const RosterPlace* place = ends.next; place != &ends; place = place->next)
            visit(*static_cast<Member*>(place->member));
    }

private:
    RosterPlace ends;
};

}
