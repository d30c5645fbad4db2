/*
 * Collects a type's fields by walking from the type up through its bases. That order matters: the
 * lookup by name takes the first match, so a derived class's field hides a base's field of the
 * same name.
 */
#include "core/utilities/TypeExtentions.h"

namespace PavroKit {

const Engine::Type::Field* TypeExtentions::GetFieldUnambiguous(const Engine::Type& type, std::string_view name) {
    const auto fields = GetFieldsUnambiguous(type);
    const auto found = std::ranges::find(fields, name, &Engine::Type::Field::name);
    return found == fields.end() ? nullptr : *found;
}

std::vector<const Engine::Type::Field*> TypeExtentions::GetFieldsUnambiguous(const Engine::Type& type) {
    std::vector<const Engine::Type::Field*> fields;
    for (const Engine::Type* level = &type; level; level = level->Base())
        for (const Engine::Type::Field& field : level->DeclaredFields())
            fields.push_back(&field);
    return fields;
}

}
