/*
 * Forwards widget events to the platform, the run and the audio manager, keeping nothing between
 * calls. The link actions all end in OpenUrl, so a change there reaches each of them. Sliders and
 * toggles arrive as references and are read at the moment of the call, so their handlers need no
 * separate value argument.
 */
#include "menus/UIHelper.h"

#include "ads/ZSettings.h"
#include "audio/ZAudioManager.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

template <> void sc::registerType<UIHelper>() { sc::addType<UIHelper>("UIHelper"); }

// loadLevel is registered twice under one name; the static_casts pick the int and the string
// overload, since &UIHelper::loadLevel alone would be ambiguous.
void UIHelper::describe(sc::Fields<UIHelper>& f) {
    f.method("setObjectActive", &UIHelper::setObjectActive)
        .method("setActiveObjectFalse", &UIHelper::setActiveObjectFalse)
        .method("RateUs", &UIHelper::RateUs)
        .method("MoreApps", &UIHelper::MoreApps)
        .method("GooglePlus", &UIHelper::GooglePlus)
        .method("FaceBook", &UIHelper::FaceBook)
        .method("Twitter", &UIHelper::Twitter)
        .method("OpenUrl", &UIHelper::OpenUrl)
        .method("loadLevel", static_cast<void (UIHelper::*)(int)>(&UIHelper::loadLevel))
        .method("loadLevel", static_cast<void (UIHelper::*)(std::string)>(&UIHelper::loadLevel))
        .method("PlayOnShot", &UIHelper::PlayOnShot)
        .method("ExitGame", &UIHelper::ExitGame)
        .method("SoundVolume", &UIHelper::SoundVolume)
        .method("MusicVolume", &UIHelper::MusicVolume)
        .method("SoundToggleButton", &UIHelper::SoundToggleButton)
        .method("MusicToggleButton", &UIHelper::MusicToggleButton);
}

void UIHelper::setObjectActive(sc::Ref<sc::SceneObject> obj) {
    run().log().info("UIHelper--> setObjectActive " + obj->textForm());
    obj->setActive(true);
}

void UIHelper::setActiveObjectFalse(sc::Ref<sc::SceneObject> obj) {
    run().log().info("UIHelper--> setActiveObjectFalse " + obj->textForm());
    obj->setActive(false);
}

// The link is asked of ZSettings on each press, whereas the social pages below are compile-time
// constants.
void UIHelper::RateUs() { OpenUrl(Z::ZSettings::Instance().GetRateUsLink()); }

void UIHelper::MoreApps() { OpenUrl(Z::ZSettings::Instance().GetMoreAppsLink()); }

void UIHelper::GooglePlus() { OpenUrl(GooglePlusPage); }

void UIHelper::FaceBook() { OpenUrl(FacebookPage); }

void UIHelper::Twitter() { OpenUrl(TwitterPage); }

void UIHelper::OpenUrl(std::string url) { run().platform().openURL(url); }

// Takes the scene by number, the overload below by name; neither shows a loading panel as the menu
// screens' own handlers do.
void UIHelper::loadLevel(int levelNumber) { run().loadScene(levelNumber); }

void UIHelper::loadLevel(std::string levelName) { run().loadScene(levelName); }

void UIHelper::PlayOnShot(sc::AudioClipRef clip) { Z::ZAudioManager::Instance()->PlaySound(clip); }

void UIHelper::ExitGame() { run().platform().quit(); }

void UIHelper::SoundVolume(sc::Ref<sc::Slider> slider) {
    Z::ZAudioManager::Instance()->SetSoundVolume(slider->value());
}

void UIHelper::MusicVolume(sc::Ref<sc::Slider> slider) {
    Z::ZAudioManager::Instance()->SetMusicVolume(slider->value());
}

// Sends the toggle's resulting state instead of flipping a flag, so a repeated call with the
// toggle unchanged asks for the same setting again.
void UIHelper::SoundToggleButton(sc::Ref<sc::Toggle> toggle) {
    Z::ZAudioManager::Instance()->SetSoundsEnabled(toggle->isOn());
}

void UIHelper::MusicToggleButton(sc::Ref<sc::Toggle> toggle) {
    Z::ZAudioManager::Instance()->SetMusicEnabled(toggle->isOn());
}
