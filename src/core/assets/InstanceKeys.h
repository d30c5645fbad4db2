#pragma once

#include "core/Core.h"

namespace PavroKit {

/// The keys that instances save under their ids, such as "EQUIPMENT_Bow_3_LEVEL", and their end.
///
/// An instance's keys are read only when a holder makes it again from the ids that it saved, so they are kept for as
/// long as some saved text names the instance, in whatever form: the content of an equipment ("Bow_3,,Scope_7") or of
/// an inventory, the equipped abilities ("Dash_2-0,"), or the list of any other holder. Nothing else can bring such an
/// instance back, since no number is handed out twice. Without this, every run would leave behind the keys of the
/// hundreds of pieces that it draws, sells, merges and discards.
class InstanceKeys {
public:
    /// How the keys of one kind are spelt around an instance's id.
    struct Form {
        std::string_view prefix;
        std::string_view suffix;
        /// What else in a saved text names the instance, for a holder that lists it by another name than its id.
        std::string (*alsoNamedBy)(std::string_view instanceID) = nullptr;

        std::string Of(std::string_view instanceID) const;
    };

    /// Whether a saved text holds the id, and not as the start of a larger number. An instance that is going away
    /// deletes its keys unless one does.
    static bool IsNamed(std::string_view instanceID);
    /// Deletes every key of these forms whose instance no saved text names. Meant for the launch, before any instance
    /// is made, and so also for the keys of instances that were still held when the game was last killed.
    static void Sweep(std::initializer_list<Form> forms);
};

}
