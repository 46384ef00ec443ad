#pragma once
// Accessors for what a rescue scene must provide. The scripts use editor-set lists
// and components without testing them; when the content lacks one, these raise the
// runtime's scene error (logged at the callback boundary, the frame goes on) instead
// of reading past a list or through a null pointer.
#include <string>
#include <vector>

#include "platform/core/SceneError.h"
#include "platform/core/SceneObject.h"

namespace rescue {

// list[index], or a scene error naming the list when the index lies outside it.
template <class T> const T& elementAt(const std::vector<T>& list, int index, const char* listName) {
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw sc::SceneError("index " + std::to_string(index) + " outside " + listName + " (" +
                             std::to_string(list.size()) + " entries)");
    return list[static_cast<size_t>(index)];
}

// The first T on `object`, or a scene error naming the object.
template <class T> T& requireComponent(const sc::SceneObject& object, const char* typeName) {
    T* c = object.getComponent<T>();
    if (!c) throw sc::SceneError(object.path() + " has no " + typeName);
    return *c;
}

} // namespace rescue
