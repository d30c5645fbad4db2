/*
 * Turns a change to a stat into an upgrade step: the same `ValueManipulator` is added to the
 * player's stats and worded as the description. Normal steps use the authored manipulator, while
 * repeating ones build theirs on initialisation from a formula of the cycle number. The
 * description is written at that time too, so a step has to be initialised before a screen reads
 * it.
 */
#include "economy/upgrades/StatUpgradeModules.h"

#include "combat/actors/PlayableActor.h"
#include "combat/actors/SceneReferences.h"
#include "engine/content/Cloner.h"
#include "engine/graphics/Sprite.h"
#include "engine/text/Format.h"
#include "presentation/labels/TextHighlighter.h"

namespace PavroKit::RPG {

namespace {

/// None for an operation that has no wording. The percentages are worked out from the value as it reads, so that a
/// multiplier of 1.02 gives "+2%" and not the "+1.999998%" of its float.
std::optional<std::string> AmountText(const ValueManipulator& manipulator, bool asPercentage) {
    const float value = manipulator.value.Value();
    const double shown = Engine::Format::Decimal(value);
    const auto percent = [](double share) { return Engine::Format::Float(static_cast<float>(share * 100)) + "%"; };
    // An added 0.25 reads as 25% when `asPercentage` is set, and as the plain number otherwise.
    const std::string amount = asPercentage ? percent(shown) : Engine::Format::Float(value);

    switch (manipulator.operation) {
    case NumberOperation::Add: return "+" + amount;
    case NumberOperation::Subtract: return "-" + amount;
    // A factor reads as its distance from 1, whatever `asPercentage` says: 1.02 gives +2% and 0.8
    // gives -20%.
    case NumberOperation::Multiply: return value > 1 ? "+" + percent(shown - 1) : "-" + percent(1 - shown);
    default: return std::nullopt;
    }
}

}

template <class Family>
Ref<Engine::Sprite> StatUpgradeModule<Family>::LoadIcon() {
    // The icon is requested only while none is held, so repeated calls do not pile up requests
    // that one `ReleaseIcon` could not match.
    if (!loadedIcon)
        loadedIcon = stat->RequestIcon(statIconIndex);
    return loadedIcon;
}

template <class Family>
void StatUpgradeModule<Family>::ReleaseIcon() {
    // The exchange empties the cache and tells whether an icon was held, so a second call releases
    // nothing.
    if (std::exchange(loadedIcon, nullptr) && stat)
        stat->ReleaseIcon(statIconIndex);
}

template <class Family>
void StatUpgradeModule<Family>::OnApply() {
    // A purchase, a loaded save and a new scene all end here. Without a player nothing is added.
    if (const auto& player = SceneReferences::Player())
        player->StatsContainer().AddStatManipulator(stat, manipulator, true);
}

template <class Family>
void StatUpgradeModule<Family>::Describe(bool asPercentage, std::string_view before, std::string_view after) {
    if (const auto amount = AmountText(*manipulator, asPercentage)) {
        description = fmt::format("{}{}{} {}", before, *amount, after, stat->DisplayName());
    } else {
        Engine::Log::Error("Not implemented");
        description = stat->DisplayName();
    }
}

// The template's longer methods are defined in this file, and the header declares both
// instantiations as extern. A further family would need its own line here and there, or its users
// would not link.
template class StatUpgradeModule<NormalUpgradeModule>;
template class StatUpgradeModule<RepeatingUpgradeModule>;

ENGINE_DESCRIBE(NormalStatManipulatorUpgradeModule) {
    type.Menu("Stat Manipulator");
    ENGINE_FIELD(manipulator);
}

ENGINE_DESCRIBE(RepeatingStatManipulatorUpgradeModule) {
    type.Menu("Stat Manipulator");
    ENGINE_FIELD(useStatName);
    ENGINE_FIELD(customName);
    ENGINE_FIELD(operation);
    ENGINE_FIELD(valuePerRecurrence);
    ENGINE_FIELD(isExtra);
}

std::shared_ptr<RepeatingUpgradeModule> RepeatingStatManipulatorUpgradeModule::Clone(int recurrence) const {
    const auto copy = Engine::CloneDescribed(*this);
    // Set on the copy before anyone initialises it, because `OnInitialize` evaluates the formula
    // with this number.
    copy->recurrenceNumber = recurrence;
    return copy;
}

void RepeatingStatManipulatorUpgradeModule::OnInitialize() {
    // The new manipulator must be in place before `Describe`, which words whatever `manipulator`
    // holds.
    manipulator = std::make_shared<ValueManipulator>(operation, valuePerRecurrence.Evaluate(recurrenceNumber), isExtra);

    const std::string prefix = TextHighlighter::HasPositivePrefix() ? TextHighlighter::PositivePrefix() : "";
    const std::string postfix = TextHighlighter::HasPositivePostfix() ? TextHighlighter::PositivePostfix() : "";
    // The highlighter's prefix goes outside the size tag and its postfix after the closing one, so
    // that the tags nest properly around the amount.
    Describe(stat->IsPercentage(), prefix + "<size=150%>", "</size>" + postfix);
}

}
