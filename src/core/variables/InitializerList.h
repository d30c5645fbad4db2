#pragma once

#include "core/Core.h"

/// A list that a settings module can start pre-filled. Content writes it as a plain list.
template <class T>
struct InitializerList {
    ENGINE_RECORD_TEMPLATE(InitializerList) {
        ENGINE_FIELD(items);
        type.ShortForm("items");
    }

    std::vector<T> items;
};
