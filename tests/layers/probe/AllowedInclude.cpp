// Built by the layers test, which expects it to compile: sc_ui links sc_core.
#include "platform/core/World.h"
#include "platform/ui/Button.h"
