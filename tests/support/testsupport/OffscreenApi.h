#pragma once
// The kind of GL context the offscreen render tests draw through. CTest runs those tests
// twice: as they are, on desktop OpenGL 3.3 core, and with SC_TEST_GLES=1 (the ".gles"
// copies) on OpenGL ES 3.0, the context a phone has.
#include <cstdlib>

#include "platform/render/OffscreenContext.h"

namespace testsupport {

inline sc::gfx::OffscreenContext::Api offscreenApi() {
    const char* v = std::getenv("SC_TEST_GLES");
    return v != nullptr && *v != '\0' && *v != '0' ? sc::gfx::OffscreenContext::Api::Gles30
                                                   : sc::gfx::OffscreenContext::Api::DesktopGl33;
}

} // namespace testsupport
