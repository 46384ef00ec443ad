#pragma once
// What a simulated client's loads came to, per ad format, for the ads inspector and the
// driver's adstate: requests still waiting for their answer, fills and no-fills so far,
// and the error of the last no-fill. Written where a client issues a load and where its
// answer is delivered; the AdMob client calls it under its own lock.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sc {

class AdLoadStats {
public:
    void requested(std::string_view format) { ++at(format).waiting; }
    void answered(std::string_view format, bool filled, const std::string& error) {
        Entry& e = at(format);
        if (e.waiting > 0) --e.waiting;
        if (filled) {
            ++e.fills;
            e.lastFailed = false;
        } else {
            ++e.noFills;
            e.lastFailed = true;
            e.lastError = error;
        }
    }
    bool loading(std::string_view format) const { return find(format).waiting > 0; }
    bool lastFailed(std::string_view format) const { return find(format).lastFailed; }
    // Adds to a format's adstate entry (which holds "loaded" and "onScreen"): "state" (one of
    // "showing", "loaded", "loading", "failed", "initialised", "idle"), "fills", "noFills",
    // "lastError" (null before any no-fill) and "ids", the identifiers the game configured,
    // masked but for their last four characters.
    void addTo(nlohmann::json& entry, std::string_view format, bool initialised,
               const std::vector<std::string>& ids) const {
        const Entry& e = find(format);
        const bool showing = entry.contains("onScreen") && !entry["onScreen"].empty();
        const bool loaded = entry.value("loaded", false);
        entry["state"] = showing                      ? "showing"
                         : loaded                     ? "loaded"
                         : e.waiting > 0              ? "loading"
                         : e.lastFailed               ? "failed"
                         : initialised || e.fills > 0 ? "initialised"
                                                      : "idle";
        entry["fills"] = e.fills;
        entry["noFills"] = e.noFills;
        entry["lastError"] = e.lastError.empty() ? nlohmann::json(nullptr) : nlohmann::json(e.lastError);
        nlohmann::json masked = nlohmann::json::array();
        for (const auto& id : ids)
            if (!id.empty()) masked.push_back(mask(id));
        entry["ids"] = masked;
    }
    // "****2001": only the last four characters of an identifier show.
    static std::string mask(const std::string& id) {
        return "****" + (id.size() > 4 ? id.substr(id.size() - 4) : std::string());
    }

private:
    struct Entry {
        int waiting = 0, fills = 0, noFills = 0;
        bool lastFailed = false;
        std::string lastError;
    };
    Entry& at(std::string_view format) { return entries_[std::string(format)]; }
    const Entry& find(std::string_view format) const {
        static const Entry none;
        auto it = entries_.find(std::string(format));
        return it == entries_.end() ? none : it->second;
    }
    std::map<std::string, Entry> entries_;
};

} // namespace sc
