/*
 * Builder calls append to a request held inside the builder and return the builder for chaining;
 * repeated values are kept.
 */
#include "platform/adnetworks/AdMobRequest.h"

namespace sc {

AdMobRequest::Builder& AdMobRequest::Builder::addTestDevice(std::string id) {
    request_.testDevices_.push_back(std::move(id));
    return *this;
}

AdMobRequest::Builder& AdMobRequest::Builder::addKeyword(std::string keyword) {
    request_.keywords_.push_back(std::move(keyword));
    return *this;
}

AdMobRequest::Builder& AdMobRequest::Builder::addExtra(std::string key, std::string value) {
    request_.extras_.emplace_back(std::move(key), std::move(value));
    return *this;
}

nlohmann::json AdMobRequest::toJson() const {
    // Starting from an explicit array makes no extras come out as [] rather than null, and pairs
    // keep repeated keys that an object would merge.
    nlohmann::json extras = nlohmann::json::array();
    for (const auto& [key, value] : extras_) extras.push_back({key, value});
    return {{"testDevices", testDevices_}, {"keywords", keywords_}, {"extras", extras}};
}

} // namespace sc
