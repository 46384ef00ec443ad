#pragma once
// How scenes and code name an audio clip without holding its samples:
//   "audio/horn.wav"          a WAV file under the run's content folder
//   {"asset": "audio/horn.wav"}  the same, in the form other assets use
//   "builtin:siren1"          a clip the game generates (BuiltinClips names)
//   null or ""                no clip
// The same forms serve as arguments of bound handlers (PlayOneShot, PlayOnShot ...).
// Decoding checks the form only (a known built-in name, a safe relative path ending
// in .wav); the file itself is read when a source first needs it (AudioService).
#include <string>

#include "platform/core/Codec.h"

namespace sc {

struct AudioClipRef {
    enum class Kind { None, Builtin, Asset };
    Kind kind = Kind::None;
    // The built-in clip's name, or the asset's path under content/.
    std::string name;

    static AudioClipRef builtin(std::string name) { return {Kind::Builtin, std::move(name)}; }
    static AudioClipRef asset(std::string path) { return {Kind::Asset, std::move(path)}; }
    // Parses the string form; an empty `error` means success.
    static AudioClipRef parse(std::string_view text, std::string& error);

    bool empty() const { return kind == Kind::None; }
    explicit operator bool() const { return !empty(); }
    // The string form ("builtin:click", "audio/horn.wav", "" for none).
    std::string text() const;
    bool operator==(const AudioClipRef&) const = default;
};

template <> struct Codec<AudioClipRef> {
    static constexpr unsigned kinds = 1u << unsigned(ArgKind::String);
    static const char* kind() { return "audio clip"; }
    static std::string decode(const Value& v, AudioClipRef& out, ValueResolver&);
    static std::string encode(const AudioClipRef& c) { return c.empty() ? "null" : jsonQuote(c.text()); }
};

} // namespace sc
