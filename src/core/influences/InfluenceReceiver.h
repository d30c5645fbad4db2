#pragma once

#include "core/Core.h"

namespace PavroKit {

/// The part of an `InfluenceReceiver` that knows no values: which id sits at which place, and which one decides.
///
/// The order of the places settles ties. A new id takes the place that was vacated last, or else one at the end.
class InfluencePlaces {
public:
    bool HasAnyInfluence() const { return activePlace.has_value(); }
    /// While no wish decides, only the empty id matches.
    bool IsActiveInfluence(std::string_view controllerId) const;

protected:
    /// Logs an error for an id that cannot be used.
    static bool AcceptsId(std::string_view controllerId);

    std::optional<std::size_t> FindPlace(std::string_view controllerId) const;
    std::size_t TakePlace(std::string_view controllerId);
    void VacatePlace(std::size_t place);
    void ClearPlaces();

    /// The id at each place; empty where the place is vacant.
    std::vector<std::string> ids;
    std::optional<std::size_t> activePlace;

private:
    std::vector<std::size_t> vacantPlaces;
};

/// The replace rule under which the latest wish decides.
inline constexpr auto AlwaysReplace = [](const auto&, const auto&) { return true; };

/// One value that several controllers want to set at once, each under its own id. The owner's rule says whose wish
/// decides, and its callbacks apply that wish or, when none is left, its own default:
///
///     InfluenceReceiver<float> speed{std::less(), {this, &Motor::ApplySpeed}, nullptr, {this, &Motor::ResetSpeed}};
template <class T>
class InfluenceReceiver : public InfluencePlaces {
public:
    using ShouldReplace = std::function<bool(const T& newInfluence, const T& oldInfluence)>;

    explicit InfluenceReceiver(ShouldReplace shouldReplace, Callback<const T&> onActiveInfluenceUpdated = nullptr,
                               Callback<std::string_view, const T&> onActiveControllerUpdated = nullptr,
                               Callback<> onAllInfluencesCleared = nullptr)
        : shouldReplace(std::move(shouldReplace)),
          onActiveInfluenceUpdated(std::move(onActiveInfluenceUpdated)),
          onActiveControllerUpdated(std::move(onActiveControllerUpdated)),
          onAllInfluencesCleared(std::move(onAllInfluencesCleared)) {}

    /// A newcomer takes over only by the rule. An id that restates its wish always does.
    void AddInfluence(std::string_view controllerId, T influence) {
        if (!AcceptsId(controllerId))
            return;

        const auto heldPlace = FindPlace(controllerId);
        const std::size_t place = heldPlace ? *heldPlace : TakePlace(controllerId);
        if (place == influences.size())
            influences.push_back(std::move(influence));
        else
            influences[place] = std::move(influence);

        if (!activePlace || shouldReplace(influences[place], influences[*activePlace]) || heldPlace)
            Decide(place);
    }

    void RemoveInfluence(std::string_view controllerId) {
        const auto place = FindPlace(controllerId);
        if (!place)
            return;

        VacatePlace(*place);
        if (place != activePlace)
            return;

        activePlace.reset();
        if (const auto winner = Elect())
            Decide(*winner);
        else
            onAllInfluencesCleared();
    }

    /// Reports the clearing even when there was no wish.
    void RemoveAllInfluences() {
        ClearPlaces();
        onAllInfluencesCleared();
    }

private:
    std::optional<std::size_t> Elect() const {
        std::optional<std::size_t> winner;
        for (std::size_t place = 0; place < ids.size(); ++place)
            if (!ids[place].empty() && !(winner && shouldReplace(influences[*winner], influences[place])))
                winner = place;
        return winner;
    }

    void Decide(std::size_t place) {
        // The callbacks get copies, because they may add and remove wishes.
        const T influence = influences[place];
        if (std::exchange(activePlace, place) != place && onActiveControllerUpdated)
            onActiveControllerUpdated(std::string(ids[place]), influence);
        onActiveInfluenceUpdated(influence);
    }

    std::vector<T> influences;
    ShouldReplace shouldReplace;
    Callback<const T&> onActiveInfluenceUpdated;
    Callback<std::string_view, const T&> onActiveControllerUpdated;
    Callback<> onAllInfluencesCleared;
};

}
