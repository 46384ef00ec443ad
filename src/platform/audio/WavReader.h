#pragma once
// Reads RIFF/WAVE files into AudioClips. Covers uncompressed PCM, 8-bit (unsigned)
// and 16-bit (signed little-endian), mono or stereo, at any sample rate, also when
// written as WAVE_FORMAT_EXTENSIBLE with a PCM sub-format. Does not cover float,
// 24/32-bit, compressed formats, more than two channels, or streaming files whose
// sizes were never filled in: those are refused with an error that names the file,
// the byte offset and what is wrong. Unknown chunks (LIST, fact, cue ...) are skipped.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"

namespace sc {

// The outcome of a load: a clip, or an error text and no clip.
struct AudioClipLoad {
    std::shared_ptr<const AudioClip> clip;
    std::string error;

    explicit operator bool() const { return clip != nullptr; }
};

class WavReader {
public:
    // Clip files larger than this are refused unread (about six minutes of 16-bit
    // stereo at 44.1 kHz; the game's clips are seconds long).
    static constexpr size_t kMaxFileBytes = size_t(32) << 20;

    // Reads the file, a regular file of at most kMaxFileBytes; the clip is named after
    // the file's stem ("audio/horn.wav" -> "horn"). Errors start with the path as given.
    static AudioClipLoad load(const std::filesystem::path& path);
    // Parses bytes already in memory; `source` names them in errors and `clipName`
    // becomes the clip's name.
    static AudioClipLoad parse(std::span<const std::byte> bytes, const std::string& source,
                               const std::string& clipName);
};

} // namespace sc
