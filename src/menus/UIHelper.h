#pragma once
// UIHelper: stateless widget actions any scene binds to its buttons, sliders and
// toggles: show and hide objects, open links (rate and more-apps from ZSettings,
// the social pages from the constants below), load scenes, quit, play a click
// through ZAudioManager and forward audio sliders and toggles to it (the manager
// clamps, applies and saves). Links open through the platform, which refuses
// anything but web and store links with a log line.
#include <string>

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

class UIHelper : public sc::Component {
public:
    // The maker's social pages: constants of the build, not the ZSettings fields.
    static constexpr const char* GooglePlusPage = "https://plus.google.com/+SirenCityGames";
    static constexpr const char* FacebookPage = "https://www.facebook.com/SirenCityGames";
    static constexpr const char* TwitterPage = "https://twitter.com/SirenCityGames";

    void setObjectActive(sc::Ref<sc::SceneObject> obj);
    void setActiveObjectFalse(sc::Ref<sc::SceneObject> obj);
    void RateUs();
    void MoreApps();
    void GooglePlus();
    void FaceBook();
    void Twitter();
    void OpenUrl(std::string url);
    void loadLevel(int levelNumber);
    void loadLevel(std::string levelName);
    // Plays only while sounds are on.
    void PlayOnShot(sc::AudioClipRef clip);
    void ExitGame();
    void SoundVolume(sc::Ref<sc::Slider> slider);
    void MusicVolume(sc::Ref<sc::Slider> slider);
    void SoundToggleButton(sc::Ref<sc::Toggle> toggle);
    void MusicToggleButton(sc::Ref<sc::Toggle> toggle);

    static void describe(sc::Fields<UIHelper>& f);
};
