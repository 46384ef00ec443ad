/*
 * Loads an image on the first request for its path, uploads it with its smaller levels and answers
 * later requests from a map. Failures are kept in the map as 0 and answered with the white
 * texture, so get() hands its caller a usable name either way. Loading binds the new texture to
 * the active unit, so a caller binds what it needs after get(), not before.
 */
#include "platform/render/TextureCache.h"

#include <stb_image.h>

#include <filesystem>

#include "platform/render/MipChain.h"

namespace sc::gfx {

TextureCache::TextureCache(Log& log) : log_(log) {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // With a single level the filter must not ask for mipmaps: GL's default minifying filter does,
    // and would leave this texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    // The white texture is never stored in the map, where a failure is 0, so it is deleted once,
    // below.
    for (auto& [path, id] : textures_)
        if (id != 0) glDeleteTextures(1, &id);
    glDeleteTextures(1, &white_);
}

GLuint TextureCache::get(const std::string& path) {
    if (path.empty()) return white_;
    auto it = textures_.find(path);
    // A known path is not read from disk again, whether it loaded or failed.
    if (it != textures_.end()) return it->second != 0 ? it->second : white_;

    // Only a regular file of a sprite's size: a FIFO would block the frame for good.
    std::error_code ec;
    // The error_code overloads do not throw. If the size cannot be read, file_size() returns the
    // largest uintmax_t, which is over the limit, so the file is refused as well.
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > kMaxFileBytes) {
        log_.warning("texture '" + path + "' cannot be loaded: not a regular file of at most 16 MiB");
        textures_.emplace(path, 0);
        return white_;
    }
    int w = 0, h = 0, channels = 0;
    // The last argument makes the decoder deliver four channels whatever the file holds, which the
    // RGBA upload below relies on.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        log_.warning("texture '" + path + "' cannot be loaded: " + stbi_failure_reason());
        textures_.emplace(path, 0);
        return white_;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The smaller levels come from the CPU: glGenerateMipmap would have a software
    // rasteriser compile (and keep for the process) blit programs for the reduction.
    const std::vector<MipLevel> levels = MipChain::below(pixels, w, h);
    stbi_image_free(pixels);
    // levels[0] is GL level 1, as the full image is level 0. The mipmap filter needs the chain
    // down to 1x1: an 8x4 image needs 4x2, 2x1 and 1x1 as levels 1 to 3.
    for (std::size_t i = 0; i < levels.size(); ++i)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, levels[i].width, levels[i].height, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, levels[i].rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps filtering at one edge from mixing in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_.emplace(path, id);
    return id;
}

} // namespace sc::gfx
