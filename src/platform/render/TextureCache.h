#pragma once
// Image files loaded once (stb_image, any format it reads; PNG in practice) and kept as
// GL textures by path. A file that cannot be read is logged once, naming the file and
// the decoder's reason, and from then on draws as the flat white texture.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/log/Log.h"

namespace sc::gfx {

class TextureCache {
public:
    // Image files larger than this are not loaded (the content's sprite bound).
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(16) << 20;

    explicit TextureCache(Log& log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for `path`; the white 1x1 texture for an empty path or a bad file.
    GLuint get(const std::string& path);
    GLuint white() const { return white_; }

private:
    Log& log_;
    GLuint white_ = 0;
    std::unordered_map<std::string, GLuint> textures_; // 0 = failed to load
};

} // namespace sc::gfx
