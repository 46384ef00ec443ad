/*
 * Shows the audio manager's settings on a panel's widgets, once on activation and again at each
 * uiNeedsUpdate until deactivation. Settings flow only from the manager to the widgets here.
 */
#include "audio/UIAudioMenuHandler.h"

#include "audio/ZAudioManager.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

template <> void sc::registerType<UIAudioMenuHandler>() {
    sc::addType<UIAudioMenuHandler>("UIAudioMenuHandler");
}

void UIAudioMenuHandler::describe(sc::Fields<UIAudioMenuHandler>& f) {
    f.field("_SoundsActiveToggle", &UIAudioMenuHandler::_SoundsActiveToggle)
        .field("_MusicActiveToggle", &UIAudioMenuHandler::_MusicActiveToggle)
        .field("_SoundsVolumeSlider", &UIAudioMenuHandler::_SoundsVolumeSlider)
        .field("_MusicVolumeSlider", &UIAudioMenuHandler::_MusicVolumeSlider);
}

void UIAudioMenuHandler::onActivate() {
    run().log().info(" ON Enable of UIAudioMenuHandle");
    Z::ZAudioManager::Instance()->uiNeedsUpdate.subscribe(this, &UIAudioMenuHandler::Refresh);
    // Changes made while the panel was inactive never reached it, so it catches up once by hand.
    Refresh();
}

void UIAudioMenuHandler::onDeactivate() {
    // At quit the manager has closed already; there is nothing left to leave then.
    if (Z::ZAudioManager::HasInstance())
        Z::ZAudioManager::Instance()->uiNeedsUpdate.unsubscribe(this, &UIAudioMenuHandler::Refresh);
}

// All four widget references must be set before activation, since each is used without a check.
void UIAudioMenuHandler::Refresh() {
    run().log().info("UI Needs Update");
    Z::ZAudioManager& audio = *Z::ZAudioManager::Instance();
    _SoundsVolumeSlider->setValue(audio.SoundVolume());
    _MusicVolumeSlider->setValue(audio.MusicVolume());
    _SoundsActiveToggle->setIsOn(audio.SoundsEnabled());
    _MusicActiveToggle->setIsOn(audio.MusicEnabled());
}
