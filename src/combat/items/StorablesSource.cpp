/*
 * Rebuilds saved instances by cutting the list at its commas and each field into an original's ID
 * and an instance number. The caller's callbacks find the original and receive the instance once
 * its state is loaded.
 */
#include "combat/items/StorablesSource.h"

#include "core/logging/PavroDebugger.h"
#include "engine/text/Format.h"

namespace PavroKit::RPG {

void StorablesSource::Restore(std::string_view content, const Holder& holder,
                              const std::function<Storable(std::string_view)>& findOriginal,
                              const std::function<void(const Storable&)>& take) const {
    const auto report = [&](const std::string& problem) {
        PavroDebugger::Log(holder.logTag, problem, LogType::Error, holder.object);
    };

    while (!content.empty()) {
        const std::string_view field = content.substr(0, content.find(','));
        // The last field has no comma after it, so skipping one more character is capped at what
        // is left.
        content.remove_prefix(std::min(field.size() + 1, content.size()));
        if (field.empty())
            continue;

        // The last underscore separates the number, so an ID may contain others: "Fire_Ring_2"
        // gives "Fire_Ring" and 2. Without any, the number stays empty and the field is reported.
        const std::size_t separator = field.rfind('_');
        const std::string_view originalID = field.substr(0, separator);
        const auto number =
            separator != field.npos ? Engine::Format::ParseInt(field.substr(separator + 1)) : std::nullopt;

        if (!number || *number < 0) {
            report(fmt::format("Couldn't read the saved {} ({}).", holder.singular, field));
        } else if (const Storable original = findOriginal(originalID)) {
            const Storable instance = original->CreateInstance(*number);
            // Saved values are found by the instance's ID, so this has to follow its creation.
            instance->Load();
            take(instance);
        } else {
            report(fmt::format("Couldn't find the {} ({}) in the {}.", holder.singular, originalID,
                               loadFromResources ? fmt::format("Resources/{} folder", pathInResources)
                                                 : fmt::format("provided possible {} list", holder.plural)));
        }
    }
}

}
