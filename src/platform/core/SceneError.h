#pragma once
// A scene error: content asked for something that is not there (a dead or unset
// handle, an index out of range, a missing component). The runtime catches it at
// the boundary of the callback that raised it, logs it with the object path and
// the component, and goes on with the frame. Game code reaches it through the
// runtime's accessors (SceneObject::require, elementAt, a dead Ref) and throws it
// itself only for a scene requirement no accessor covers (a missing parent or canvas).
#include <stdexcept>
#include <string>

namespace sc {

class SceneError : public std::runtime_error {
public:
    explicit SceneError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace sc
