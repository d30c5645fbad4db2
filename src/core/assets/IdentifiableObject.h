/*
 * Two templates that pair an authored id with one value or with a list, readable from code but
 * changed only through their described fields.
 */
#pragma once

#include "core/Core.h"

namespace PavroKit {

/// One value under an id.
template <class T>
class IdentifiableObject {
    ENGINE_RECORD_TEMPLATE(IdentifiableObject) {
        ENGINE_FIELD(id);
        ENGINE_FIELD(value);
    }

public:
    const std::string& ID() const { return id; }
    const T& Value() const { return value; }

private:
    std::string id;
    // The braces value-initialize it, so a number or pointer starts at zero.
    T value{};
};

/// A list of values under an id.
template <class T>
class IdentifiableObjects {
    ENGINE_RECORD_TEMPLATE(IdentifiableObjects) {
        ENGINE_FIELD(id);
        ENGINE_FIELD(values);
    }

public:
    const std::string& ID() const { return id; }
    const std::vector<T>& Values() const { return values; }

private:
    std::string id;
    std::vector<T> values;
};

}
