/*
 * Gives each controller id a place and hands vacated places out again. A place is also the index
 * of the id's value in the template's `influences`, so places are emptied and never erased, which
 * would shift ids against values. VacatePlace leaves `activePlace` alone; its caller must reset
 * that when the deciding place goes.
 */
#include "core/influences/InfluenceReceiver.h"

#include "core/logging/PavroDebugger.h"

namespace PavroKit {

bool InfluencePlaces::IsActiveInfluence(std::string_view controllerId) const {
    return activePlace ? ids[*activePlace] == controllerId : controllerId.empty();
}

bool InfluencePlaces::AcceptsId(std::string_view controllerId) {
    if (controllerId.empty())
        PavroDebugger::Log("Influence Reciever", "Controller ID can not be null or empty.", LogType::Error);
    return !controllerId.empty();
}

std::optional<std::size_t> InfluencePlaces::FindPlace(std::string_view controllerId) const {
    const auto found = std::ranges::find(ids, controllerId);
    // Vacant places hold empty ids, so a search for the empty id could otherwise find one of them.
    if (controllerId.empty() || found == ids.end())
        return std::nullopt;
    return found - ids.begin();
}

std::size_t InfluencePlaces::TakePlace(std::string_view controllerId) {
    if (vacantPlaces.empty()) {
        ids.emplace_back(controllerId);
        return ids.size() - 1;
    }

    const std::size_t place = vacantPlaces.back();
    vacantPlaces.pop_back();
    ids[place] = controllerId;
    return place;
}

void InfluencePlaces::VacatePlace(std::size_t place) {
    ids[place].clear();
    vacantPlaces.push_back(place);
}

void InfluencePlaces::ClearPlaces() {
    // Vacated from the back, the places fill from the front again and keep their memory.
    vacantPlaces.clear();
    // Three places are pushed as 2, 1, 0, and TakePlace then pops 0 first.
    for (std::size_t place = ids.size(); place-- > 0;)
        VacatePlace(place);
    activePlace.reset();
}

}
