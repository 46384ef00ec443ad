/*
 * Turns the written forms of a clip name into an AudioClipRef and back. decode() reduces a string
 * or an asset object to one text, parse() sorts that into built-in or asset and checks its form,
 * and an asset is then registered with the resolver together with checkWav and a size limit.
 * Errors travel as strings, an empty one meaning success.
 */
#include "platform/audio/AudioClipRef.h"

#include <algorithm>

#include "platform/audio/BuiltinClips.h"
#include "platform/audio/WavReader.h"
#include "platform/core/AssetPath.h"

namespace sc {

namespace {
constexpr std::string_view kBuiltinPrefix = "builtin:";

std::string checkWav(std::string_view bytes, const std::string& source) {
    return WavReader::parse(std::as_bytes(std::span<const char>(bytes.data(), bytes.size())), source, "check")
        .error;
}

bool endsWithWav(std::string_view p) {
    // For a shorter path the unsigned p.size() - 4 would wrap round and substr() would throw
    // std::out_of_range.
    if (p.size() < 4) return false;
    std::string ext(p.substr(p.size() - 4));
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".wav";
}
} // namespace

AudioClipRef AudioClipRef::parse(std::string_view text, std::string& error) {
    error.clear();
    if (text.empty()) return {};
    if (text.starts_with(kBuiltinPrefix)) {
        // "builtin:siren1" leaves "siren1", which must match a listed name exactly, case included.
        std::string_view name = text.substr(kBuiltinPrefix.size());
        const auto names = BuiltinClips::names();
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            std::string known;
            for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
            error = "unknown built-in clip \"" + std::string(name) + "\" (one of " + known + ")";
            return {};
        }
        return builtin(std::string(name));
    }
    std::string path(text);
    if (!AssetPath::isSafe(path)) {
        error = "clip path \"" + path + "\" must stay under content/ (relative, no ..)";
        return {};
    }
    if (!endsWithWav(path)) {
        error =
            "clip path \"" + path + "\" is not a .wav file (built-in clips are written \"builtin:<name>\")";
        return {};
    }
    return asset(std::move(path));
}

std::string AudioClipRef::text() const {
    switch (kind) {
    case Kind::None: return {};
    case Kind::Builtin: return std::string(kBuiltinPrefix) + name;
    case Kind::Asset: return name;
    }
    return {};
}

std::string Codec<AudioClipRef>::decode(const Value& v, AudioClipRef& out, ValueResolver& r) {
    std::string_view text;
    if (v.isNull()) {
        out = {};
        return {};
    }
    if (v.isString()) {
        text = v.string();
    } else if (v.isObject()) {
        auto p = v.get("asset");
        // Exactly one member is accepted, so an extra key beside "asset" is reported instead of
        // being ignored.
        if (!p || !p->isString() || v.size() != 1)
            return detail::describeMismatch(
                "\"audio/x.wav\", {\"asset\": \"audio/x.wav\"} or \"builtin:<name>\"", v);
        text = p->string();
        // parse() would accept the prefix here, so the object form has to refuse it before the
        // text gets that far.
        if (text.starts_with(kBuiltinPrefix))
            return "a built-in clip is written as the string \"" + std::string(text) + "\"";
    } else {
        return detail::describeMismatch("\"audio/x.wav\", {\"asset\": \"audio/x.wav\"} or \"builtin:<name>\"",
                                        v);
    }
    std::string error;
    AudioClipRef parsed = AudioClipRef::parse(text, error);
    // Returning before the assignment leaves the caller's value as it was when the text is
    // refused.
    if (!error.empty()) return error;
    if (parsed.kind == AudioClipRef::Kind::Asset)
        r.useAsset(parsed.name, &checkWav, WavReader::kMaxFileBytes);
    out = std::move(parsed);
    return {};
}

} // namespace sc
