#pragma once
// The question every player is asked once: may the ads be personalised? A window-run
// service (WindowRunner adds it unless told not to) that, when the store holds no answer
// yet, opens a panel over everything as the first scene loads: a short text and two
// buttons of the same size and colour, "PERSONALISED ADS" and "NON-PERSONALISED ADS",
// neither one chosen for the player. A press stores the answer (AdNetworksService::
// answerConsent, saved at once), sets it on every ad client and closes the panel. Until then
// every client treats ads as not personalised, and nothing of the game's own start-up
// changes: the panel is widgets on a canvas of its own, made by code, that survives scene
// loads while it is open.
//
// open() shows it again (the settings panel's "AD CHOICES" button, AdChoices). Headless
// runs never add this service: they read the stored answer, or go non-personalised.
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/RunService.h"

namespace sc {

class Run;
class SceneObject;

class ConsentDialog : public RunService {
public:
    static constexpr const char* objectName = "AdConsent";
    // Above every canvas of the game, the exit dialogue's included.
    static constexpr int sortingOrder = 30000;

    explicit ConsentDialog(Run& run) : run_(run) {}

    // The run's dialog, or null (headless runs have none).
    static ConsentDialog* of(Run& run);

    void open();
    bool isOpen() const { return bool(root_); }
    // As the buttons do.
    void answer(bool personalised);

    void onSceneLoaded(const std::string& sceneName) override;

private:
    Run& run_;
    Ref<SceneObject> root_;
    bool checked_ = false; // the first scene looked for a stored answer
};

} // namespace sc
