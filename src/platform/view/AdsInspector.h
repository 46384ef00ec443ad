#pragma once
// The ads inspector: F3 in a window opens an overlay that lists, for every simulated ad
// network and format, its state (idle, initialised, loading, loaded, showing, failed), the
// fills and no-fills so far, the last error and the identifiers the game configured
// (masked but for their last four characters). It reads the clients' adstate
// (AdNetworks::adStateJson, the driver's "adstate" step reads the same) and changes
// nothing; F3 again closes it. The overlay is a canvas of its own above the game's, made by
// code and refreshed twice a second while open; it survives scene loads.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Ref.h"
#include "platform/core/RunService.h"

namespace sc {

class Run;
class SceneObject;

class AdsInspector : public RunService {
public:
    static constexpr const char* objectName = "AdsInspector";
    static constexpr int sortingOrder = 30100; // above the consent question too

    explicit AdsInspector(Run& run) : run_(run) {}

    void toggle();
    bool isOpen() const { return bool(root_); }
    // The overlay's lines for an adstate value, one per network and format the client has.
    static std::vector<std::string> lines(const nlohmann::json& adState);

    void onFrameBegin() override { poll(); }
    void onPausedFrame() override { poll(); }

private:
    void poll();
    void refresh();

    Run& run_;
    Ref<SceneObject> root_;
    std::vector<Ref<SceneObject>> rows_;
    double refreshedAt_ = -1;
};

} // namespace sc
