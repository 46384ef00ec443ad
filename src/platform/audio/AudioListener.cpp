#include "platform/audio/AudioListener.h"

namespace sc {

template <> void registerType<AudioListener>() { addType<AudioListener>("AudioListener"); }

} // namespace sc
