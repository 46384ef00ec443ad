#pragma once
// An ad request of the simulated AdMob client: test devices, keywords and extra parameters,
// in the order they were added. The client keeps the last request of each ad object in its
// state, so what the game asked for can be checked.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace sc {

class AdMobRequest {
public:
    // The client's identifier for the simulator as a test device.
    static constexpr const char* simulatorId = "SIMULATOR";

    class Builder;

    const std::vector<std::string>& testDevices() const { return testDevices_; }
    const std::vector<std::string>& keywords() const { return keywords_; }
    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }

    // {"testDevices": [...], "keywords": [...], "extras": [[key, value], ...]}
    nlohmann::json toJson() const;

private:
    std::vector<std::string> testDevices_;
    std::vector<std::string> keywords_;
    std::vector<std::pair<std::string, std::string>> extras_;
};

class AdMobRequest::Builder {
public:
    Builder& addTestDevice(std::string id);
    Builder& addKeyword(std::string keyword);
    Builder& addExtra(std::string key, std::string value);
    AdMobRequest build() const { return request_; }

private:
    AdMobRequest request_;
};

} // namespace sc
