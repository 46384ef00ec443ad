#pragma once
// elementAt: an entry of an editor-set list that content must fill far enough. An index
// outside the list raises a scene error naming the list (caught and logged at the
// callback boundary) instead of reading past its end.
#include <string>
#include <vector>

#include "platform/core/SceneError.h"

namespace sc {

template <class T> const T& elementAt(const std::vector<T>& list, long long index, const char* listName) {
    if (index < 0 || index >= static_cast<long long>(list.size()))
        throw SceneError("index " + std::to_string(index) + " outside " + listName + " (" +
                         std::to_string(list.size()) + " entries)");
    return list[static_cast<size_t>(index)];
}

} // namespace sc
