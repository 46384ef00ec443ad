#pragma once
// The settings panel's "AD CHOICES" entry: a component whose Open() handler (bound to a
// button's onClick in the scene) opens the ad consent question again (ConsentDialog), so
// the player can change the answer given on the first run. In a run without the dialog
// (headless) it only logs that the question is asked in a window.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace sc {

class AdChoices : public Component {
public:
    void Open();

    static void describe(Fields<AdChoices>& f);
};

} // namespace sc
