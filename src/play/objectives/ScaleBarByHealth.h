#pragma once
// ScaleBarByHealth: keeps a fill bar, and optionally a 3D text "<percent> %", in
// step with a Health. The percentage is read back from the bar, so it shows the
// fill after the widget has limited it to 0..1 (health above full shows 100 %).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextMesh.h"

class Health;

class ScaleBarByHealth : public sc::Component {
public:
    sc::Ref<sc::Image> _bar;
    sc::Ref<Health> _health;
    sc::Ref<sc::TextMesh> _text; // optional

    void ScaleBar();

    // Listens to _health's HealthDecreasedEvent while active.
    void onActivate() override;
    void onDeactivate() override;
    // Shows the bar's current fill as text; the bar itself is left as it is.
    void onFirstFrame() override;

    static void describe(sc::Fields<ScaleBarByHealth>& f);

private:
    void writePercentage();
};
