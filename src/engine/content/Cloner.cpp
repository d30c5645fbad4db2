/*
 * Copies objects field by field through the codecs of their types, with a table that leads from
 * each paired original to its copy. Nodes are created and paired as they are reached, while links
 * and filled hooks only queue up with the addresses they need. `Finish` works through both queues,
 * so the copied fields must stay where they are until it has run.
 */
#include "engine/content/Cloner.h"

#include "engine/loop/Log.h"

namespace Engine {

void Cloner::Pair(const Described& original, Described& copy) {
    copies.emplace(&original, &copy);
}

void Cloner::CopyFields(Described& to, const Described& from, const Tracked* newHost) {
    host = newHost;
    CopyRecord(from.GetType(), to.DescribedInstance(), from.DescribedInstance());
}

void Cloner::Finish() {
    // A null link, or one to a node outside the copied whole, is not in the table and keeps its
    // original target. Hooks run after this loop, so they see settled links.
    for (const Link& link : links) {
        const auto copy = copies.find(link.original);
        link.assign(link.field, copy != copies.end() ? copy->second : link.original);
    }
    for (const auto& [hook, filled] : filledHooks)
        hook(filled);
}

void Cloner::CopyRecord(const Type& type, void* to, const void* from) {
    if (host && type.asTracked)
        type.asTracked(to)->TieTo(*host);

    void* source = const_cast<void*>(from);
    type.AnyInChain(to, [&](const Type& part, void* target) {
        for (const Type::Field& field : part.fields)
            field.kind->copy(field.locate(target), field.locate(source), *this);
        // Queued after the fields, so a nested record's hook runs before that of the record around
        // it.
        if (part.onFilled)
            filledHooks.emplace_back(part.onFilled, target);
        if (part.base)
            source = part.toBase(source);
        return false;
    });
}

// Settled at once and not in `Finish`, so the target must already be paired. A reference that is
// not live is copied as it stands.
void Cloner::CopyReference(Detail::RefBase& to, const Detail::RefBase& from) const {
    const auto copy = from.Live() ? copies.find(from.life->target) : copies.end();
    if (copy == copies.end()) {
        to = from;
        return;
    }
    // Original and copy are of one class, so the wanted base or interface lies at the same offset in both.
    const auto offset = static_cast<std::byte*>(from.pointer) - reinterpret_cast<std::byte*>(from.life->target);
    Tracked* target = copy->second;
    to = {reinterpret_cast<std::byte*>(target) + offset, Detail::LifePointer<true>(target->TrackedLife())};
}

std::shared_ptr<Described> Cloner::CopyNode(const Described* original) {
    if (!original)
        return nullptr;
    if (const auto known = copies.find(original); known != copies.end())
        return std::static_pointer_cast<Described>(known->second->shared_from_this());

    std::shared_ptr<Described> copy = original->GetType().Create();
    if (!copy) {
        Log::Error(fmt::format("{} cannot be cloned: it needs ENGINE_TYPE and a public default constructor",
                               NameOf(typeid(*original))));
        return nullptr;
    }
    // Paired before its fields are copied, so that a node which leads back to itself finds this
    // copy instead of recursing without end.
    Pair(*original, *copy);
    CopyFields(*copy, *original, host);
    return copy;
}

void Cloner::CopyLink(void* field, Assign assign, Described* original) {
    links.push_back({field, assign, original});
}

}
