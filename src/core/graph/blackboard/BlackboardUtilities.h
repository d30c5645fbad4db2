/*
 * Copies the exposed properties of one blackboard into another, list by list for each value type.
 * Each list is handled in three steps: drop copies without an exposed source, update the texts of
 * the rest, then add what is missing.
 */
#pragma once

#include "core/graph/blackboard/GraphBlackboard.h"

namespace PavroKit {

/// Keeps an agent's exposed blackboard in step with its brain. An editing aid; both give whether anything changed.
class BlackboardUtilities {
public:
    /// Plain objects take no part in exposure.
    static bool RefreshExposedProperties(GraphBlackboard& referenceBlackboard,
                                         GraphBlackboard& exposedPropertiesHolder) {
        bool changed = false;
        referenceBlackboard.ForEachList([&]<class T>(const PropertyList<T>& list) {
            if constexpr (!std::is_same_v<T, PlainObject>)
                changed |=
                    RefreshExposedPropertiesList(list, *exposedPropertiesHolder.GetAllPropertiesOfGenericType<T>());
        });
        return changed;
    }

    /// A copy that exists keeps its value, and takes one new name or tooltip per refresh.
    template <class T>
    static bool RefreshExposedPropertiesList(const PropertyList<T>& referenceList, PropertyList<T>& exposedList) {
        // Pairs by ID and not by name, so a renamed property keeps its copy and the value set on
        // it.
        const auto sourceOf = [&](const auto& copy) -> const ExposableProperty* {
            const auto found = std::ranges::find_if(
                referenceList, [&](const auto& source) { return source->expose && source->ID() == copy->ID(); });
            return found == referenceList.end() ? nullptr : found->get();
        };

        // Has to come first: every copy that is left has a source, so the loop below can
        // dereference the result of `sourceOf`.
        bool changed = std::erase_if(exposedList, std::not_fn(sourceOf)) > 0;
        for (const auto& copy : exposedList) {
            const ExposableProperty& source = *sourceOf(copy);
            // `|=` evaluates its right side even when `changed` is already true; a
            // short-circuiting form would stop updating after the first change.
            changed |= Follow(copy->name, source.name) || Follow(copy->tooltip, source.tooltip);
        }
        for (const auto& source : referenceList) {
            if (source->expose && std::ranges::count(exposedList, source->ID(), &ExposableProperty::ID) == 0) {
                // Takes over the source's ID, by which the next refresh recognises the copy and
                // does not add it again.
                exposedList.push_back(std::make_shared<GenericExposableProperty<T>>(
                    source->name, source->tooltip, OwnCopy(source->value), source->ID()));
                changed = true;
            }
        }
        return changed;
    }

private:
    // `exchange` returns the old text, so this assigns and tells whether the text differed in one
    // step.
    static bool Follow(std::string& text, const std::string& source) { return std::exchange(text, source) != source; }

    template <class T>
    static T OwnCopy(const T& value) {
        T copy{};
        Engine::Cloner cloner;
        Engine::CopyValue(copy, value, cloner);
        // Finished before the value is returned, while the cloner and the copy it worked on are
        // both still in place.
        cloner.Finish();
        return copy;
    }
};

}
