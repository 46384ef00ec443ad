#include "platform/audio/AudioListener.h"

namespace sc {

static const Registration<AudioListener> registration{"AudioListener"};

} // namespace sc
