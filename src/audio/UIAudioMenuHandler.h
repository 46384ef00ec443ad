#pragma once
// UIAudioMenuHandler: keeps an audio settings panel's two toggles and two sliders in
// step with ZAudioManager. While active it listens to the manager's uiNeedsUpdate
// and copies the four settings onto the widgets. Widgets fire only on real changes,
// so change handlers that write the same values back to the manager settle at once.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

class UIAudioMenuHandler : public sc::Component {
public:
    sc::Ref<sc::Toggle> _SoundsActiveToggle;
    sc::Ref<sc::Toggle> _MusicActiveToggle;
    sc::Ref<sc::Slider> _SoundsVolumeSlider;
    sc::Ref<sc::Slider> _MusicVolumeSlider;

    // Activated: subscribe and refresh once. Deactivated: unsubscribe.
    void onActivate() override;
    void onDeactivate() override;

    static void describe(sc::Fields<UIAudioMenuHandler>& f);

private:
    void Refresh();
};
