#pragma once
// The clips the game gets without asset files, generated on request by name:
//   "siren1"      wail: a slow glide 650..1450 Hz, 4 s, loops seamlessly
//   "siren2"      yelp: a fast glide 650..1450 Hz, 8 sweeps of 0.3 s, loops
//   "siren3"      hi-lo: 960 / 770 Hz alternating every 0.5 s, 4 s, loops
//   "click"       a 40 ms button tick
//   "music_menu"  a calm 16-beat loop at 84 bpm
//   "music_play"  a brisker 32-beat loop with a bass line at 132 bpm
//   "engine"      an idling engine, 1 s, loops
//   "crash"       a collision: a thump and a crunch, 0.6 s
//   "tick"        a short high bell tick, 60 ms
//   "chime"       a bell chord ringing out, 1.2 s
//   "fanfare"     a rising call held on its top note, 2.4 s
//   "squeal"      a tyre squeal, 0.7 s
//   "coin"        a bright two-note ping, 0.35 s
// Each clip is synthesised on its first request and kept for the rest of the process
// (the same immutable clip is handed to every caller, from any thread); warm() makes
// them all ahead of time, so a window run can do it on a worker thread while the menus
// show instead of when the first play scene loads. Each clip carries its recipe: once
// the sound library holds a copy of its samples ours are freed, and synthesised again
// only if asked for.
#include <memory>
#include <span>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace sc {

class BuiltinClips {
public:
    // The names above, in that order.
    static std::span<const std::string_view> names();
    // The clip of that name, or null for an unknown name.
    static std::shared_ptr<const AudioClip> make(std::string_view name);
    // Makes every clip of names() that is not made yet.
    static void warm();

private:
    static std::shared_ptr<const AudioClip> synthesise(std::string_view name);
};

} // namespace sc
