// Built by the layers test, which expects the compiler to refuse it: sc_ui is a runtime
// library and does not link the game's framework.
#include "framework/GameManager.h"
#include "platform/ui/Button.h"
