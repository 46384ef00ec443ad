#pragma once
// Resolves the object references of a scene or script value: {"ref": "<id>"}.
// The scene loader resolves ids of the same file; the driver resolves object paths.
//
// Values that name a file under the content folder (a sprite, a clip) also tell the
// resolver which file and how to check it (useAsset): the content validator reads
// and decodes each one; loading and scripts ignore it, the file is read when needed.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"

namespace sc {

class SceneObject;

// Decodes an asset's bytes to see that they hold what the field expects: "" when
// they do, else what is wrong. `source` names the file in the message.
using AssetDecoder = std::string (*)(std::string_view bytes, const std::string& source);

class ValueResolver {
public:
    virtual ~ValueResolver() = default;
    // The object for a ref id, or none when there is no such object.
    virtual Ref<SceneObject> resolveObject(std::string_view id) = 0;
    // A decoded value names the asset at `path` (relative to the content folder),
    // a regular file of at most `maxBytes` that `decode` accepts (null: any bytes).
    virtual void useAsset(std::string_view path, AssetDecoder decode, size_t maxBytes) {
        (void)path, (void)decode, (void)maxBytes;
    }
};

} // namespace sc
