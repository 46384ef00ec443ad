/*
 * Turns the bytes of a RIFF/WAVE file into 16-bit samples for an AudioClip. load reads the whole
 * file and hands it to parse, which walks the chunks in file order, keeps what 'fmt ' says and
 * returns at the first 'data' chunk. The small byte helpers do no bounds checks, so parse proves
 * that the bytes exist before it calls them. What parse refuses goes through fail, which returns
 * no clip and a message ending in a byte offset.
 */
#include "platform/audio/WavReader.h"

#include "platform/core/FileReader.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace sc {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value byte by byte, low byte first, so the result does not depend on the host's byte
// order: 0x34 0x12 gives 0x1234. Bytes `at` and `at + 1` must exist.
std::uint16_t u16(std::span<const std::byte> b, size_t at) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(b[at]) | std::to_integer<unsigned>(b[at + 1])
                                                                             << 8);
}

std::uint32_t u32(std::span<const std::byte> b, size_t at) {
    return static_cast<std::uint32_t>(u16(b, at)) | static_cast<std::uint32_t>(u16(b, at + 2)) << 16;
}

bool tagIs(std::span<const std::byte> b, size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

// A damaged file can hold anything where a tag should be, so bytes outside printable ASCII become
// '?' before they reach an error message.
std::string tagText(std::span<const std::byte> b, size_t at) {
    std::string text;
    for (size_t i = 0; i < 4; ++i) {
        const auto c = std::to_integer<unsigned char>(b[at + i]);
        text += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    return text;
}

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
};

AudioClipLoad fail(const std::string& source, size_t at, const std::string& what) {
    return {nullptr, source + ": " + what + " (at byte " + std::to_string(at) + ")"};
}

std::string formatName(std::uint16_t tag) {
    switch (tag) {
    case 2: return "ADPCM";
    case 3: return "IEEE float";
    case 6: return "A-law";
    case 7: return "mu-law";
    case 0x55: return "MP3";
    default: return "format tag " + std::to_string(tag);
    }
}

} // namespace

AudioClipLoad WavReader::load(const std::filesystem::path& path) {
    const std::string source = path.string();
    FileReader::Result r = FileReader::read(path, {.maxBytes = kMaxFileBytes});
    if (!r.bytes) return {nullptr, source + ": " + r.error};
    return parse(std::as_bytes(std::span<const char>(*r.bytes)), source, path.stem().string());
}

AudioClipLoad WavReader::parse(std::span<const std::byte> b, const std::string& source,
                               const std::string& clipName) {
    if (b.size() < 12)
        return fail(source, 0, "too short for a RIFF/WAVE header (" + std::to_string(b.size()) + " bytes)");
    if (!tagIs(b, 0, "RIFF") || !tagIs(b, 8, "WAVE")) return fail(source, 0, "not a RIFF/WAVE file");

    std::optional<Format> format;
    // The first chunk follows the 12-byte header: "RIFF", a 4-byte size that is not read, and
    // "WAVE". Bounds come from the real byte count instead.
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = u32(b, at + 4);
        const size_t body = at + 8;
        // The loop condition guarantees body <= b.size(), so this subtraction cannot wrap,
        // whatever size the file declares. Past this check, every read inside the chunk only has
        // to stay below `size`.
        if (size > b.size() - body)
            return fail(source, at,
                        "chunk '" + tagText(b, at) + "' declares " + std::to_string(size) +
                            " bytes but only " + std::to_string(b.size() - body) +
                            " remain: the file is truncated");

        if (tagIs(b, at, "fmt ")) {
            if (size < 16)
                return fail(source, at,
                            "'fmt ' chunk is " + std::to_string(size) + " bytes, expected at least 16");
            std::uint16_t tag = u16(b, body);
            if (tag == kFormatExtensible) {
                // The sub-format GUID starts with the plain format tag.
                if (size < 40) return fail(source, at, "extensible 'fmt ' chunk is shorter than 40 bytes");
                // The 16 base bytes are followed by 2 of extension size, 2 of valid bits and 4 of
                // channel mask, so the GUID covers bytes 24 to 39; hence the minimum of 40.
                tag = u16(b, body + 24);
            }
            if (tag != kFormatPcm)
                return fail(source, body,
                            "unsupported encoding " + formatName(tag) + ": only PCM is supported");
            // The byte rate and block alignment at offsets 8 to 13 are skipped; the frame size is
            // worked out below from channels and bits.
            Format f{.channels = u16(b, body + 2),
                     .sampleRate = u32(b, body + 4),
                     .bitsPerSample = u16(b, body + 14)};
            if (f.channels != 1 && f.channels != 2)
                return fail(source, body + 2,
                            std::to_string(f.channels) + " channels: only mono and stereo are supported");
            // The upper bound also keeps the later cast to int in range.
            if (f.sampleRate == 0 || f.sampleRate > 384000)
                return fail(source, body + 4,
                            "sample rate " + std::to_string(f.sampleRate) + " is out of range");
            if (f.bitsPerSample != 8 && f.bitsPerSample != 16)
                return fail(source, body + 14,
                            std::to_string(f.bitsPerSample) +
                                " bits per sample: only 8 and 16 are supported");
            format = f;
        } else if (tagIs(b, at, "data")) {
            if (!format) return fail(source, at, "'data' chunk comes before any 'fmt ' chunk");
            // Never zero, since channels is 1 or 2 and bits 8 or 16 by now. Stereo 16-bit gives 2
            // * (16 / 8) = 4, so a 10-byte chunk is refused (10 % 4 = 2). The check also makes
            // `size` even for 16-bit data, which the loop reading two bytes at a time relies on.
            const size_t frameBytes = static_cast<size_t>(format->channels) * (format->bitsPerSample / 8);
            if (size % frameBytes != 0)
                return fail(source, at,
                            "'data' chunk of " + std::to_string(size) + " bytes is not a whole number of " +
                                std::to_string(frameBytes) + "-byte frames");
            std::vector<std::int16_t> samples;
            if (format->bitsPerSample == 8) {
                samples.reserve(size);
                // Unsigned 8-bit samples have their silence at 128: 0 becomes -32768, 128 becomes
                // 0 and 255 becomes 32512.
                for (size_t i = 0; i < size; ++i)
                    samples.push_back(
                        static_cast<std::int16_t>((std::to_integer<int>(b[body + i]) - 128) * 256));
            } else {
                samples.reserve(size / 2);
                for (size_t i = 0; i < size; i += 2)
                    samples.push_back(static_cast<std::int16_t>(u16(b, body + i)));
            }
            return {AudioClip::make(clipName, static_cast<int>(format->sampleRate), format->channels,
                                    std::move(samples)),
                    {}};
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1u);
    }
    // Reached when fewer than 8 bytes are left, too few for another chunk header. A 'data' chunk
    // always returns from inside the loop, so once a format was seen only the data can be lacking.
    if (!format) return fail(source, at, "no 'fmt ' chunk");
    return fail(source, at, "no 'data' chunk");
}

} // namespace sc
