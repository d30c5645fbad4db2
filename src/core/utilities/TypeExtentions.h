// Questions that tools ask about a type's description.
#pragma once

#include "engine/object/Type.h"

namespace PavroKit {

struct TypeExtentions {
    static bool IsList(const Engine::ValueKind& type) { return type.isList; }
    /// The authored field of that name on the most derived class that has one, or none.
    static const Engine::Type::Field* GetFieldUnambiguous(const Engine::Type& type, std::string_view name);
    /// The authored fields of the type, then those of each base.
    static std::vector<const Engine::Type::Field*> GetFieldsUnambiguous(const Engine::Type& type);
};

struct FieldInfoExtentions {
    static bool IsList(const Engine::Type::Field& field) { return TypeExtentions::IsList(*field.kind); }
};

}
