#pragma once
// The clients' own record of how the game chose its last full-screen show: the readiness
// questions the clients answered in the frame of the show, in the order the game asked
// them, then the show itself and which clients had a full-screen ad ready at that moment.
// Read by the ads inspector and the driver's adstate ("lastShow"): from it one can tell
// which fallback order served the show and whether it fell back. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sc {

// What a client reports to its hub's AdCallLog; either may be empty.
struct AdCallHooks {
    std::function<void(const std::string& format, const std::string& what, bool ready)> asked;
    std::function<void(const std::string& format)> shown;
};

class AdCallLog {
public:
    // A client answered whether it has an ad of `format` ready (`what`: its placement or
    // location).
    void asked(const std::string& network, const std::string& format, const std::string& what, bool ready) {
        asked_.push_back({network, format, what, ready});
    }
    // A full-screen show began; `readyThen` lists the clients that had one ready.
    void shown(const std::string& network, const std::string& format, double realTime,
               nlohmann::json readyThen) {
        // Only the questions about this kind of ad led to it (a rewarded-video button asks
        // about its own video every frame).
        nlohmann::json asked = nlohmann::json::array();
        for (const Question& q : asked_)
            if (q.format == format)
                asked.push_back({{"network", q.network}, {"what", q.what}, {"ready", q.ready}});
        asked_.clear();
        lastShow_ = {{"network", network},
                     {"format", format},
                     {"realTime", realTime},
                     {"asked", std::move(asked)},
                     {"readyThen", std::move(readyThen)}};
    }
    // Questions of earlier frames have nothing to do with a later show.
    void beginFrame() { asked_.clear(); }
    // Null before the first show.
    const nlohmann::json& lastShow() const { return lastShow_; }

private:
    // Kept plain: clients are asked every frame (a rewarded-video button polls its video),
    // and JSON is only made for a show.
    struct Question {
        std::string network, format, what;
        bool ready = false;
    };
    std::vector<Question> asked_;
    nlohmann::json lastShow_;
};

} // namespace sc
