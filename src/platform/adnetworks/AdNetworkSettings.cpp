/*
 * Turns a JSON text into behaviour settings for each network and format. The table starts full of
 * defaults, built from layout(), and parsing overwrites only the fields that pass their checks, so
 * a bad entry costs a log line and nothing else. load() reads the file and hands its text to
 * parse(), which checks network and format names and lets FormatReader fill each table entry in
 * place. Lookups later use the same "network/format" keys.
 */
#include "platform/adnetworks/AdNetworkSettings.h"

#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <fstream>
#include <sstream>

namespace sc {

namespace {

using nlohmann::json;

std::string joinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Line and column (1-based) of a byte offset, for parse errors.
std::pair<int, int> lineColumn(const std::string& text, std::size_t byte) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

class FormatReader {
public:
    // Only a reference to the file name is kept, so the string must outlive the reader.
    FormatReader(const std::string& file, Log& log) : file_(file), log_(log) {}

    // `out` is edited field by field: a key that is absent or rejected leaves its old value, while
    // the valid keys beside it still take effect.
    void read(const json& value, const std::string& place, AdFormatSettings& out) {
        if (!value.is_object()) return bad(place, "expected an object");
        for (const auto& [name, field] : value.items()) {
            std::string at = place + "/" + name;
            if (name == "fillRate")
                number(field, at, 0.0, 1.0, out.fillRate);
            else if (name == "latencySeconds")
                number(field, at, 0.0, 3600.0, out.latencySeconds);
            else if (name == "showSeconds")
                number(field, at, 0.0, 3600.0, out.showSeconds);
            else if (name == "skipRate")
                number(field, at, 0.0, 1.0, out.skipRate);
            else if (name == "retrySeconds")
                number(field, at, 0.0, 3600.0, out.retrySeconds);
            else if (name == "error") {
                if (!field.is_string() || field.get<std::string>().empty())
                    bad(at, "expected a non-empty text");
                else
                    out.error = field.get<std::string>();
            } else if (name == "showOutcome") {
                std::string text = field.is_string() ? field.get<std::string>() : "";
                if (text == "finished")
                    out.showOutcome = AdShowOutcome::Finished;
                else if (text == "skipped")
                    out.showOutcome = AdShowOutcome::Skipped;
                else if (text == "failed")
                    out.showOutcome = AdShowOutcome::Failed;
                else
                    bad(at, "expected \"finished\", \"skipped\" or \"failed\"");
            } else {
                bad(at, "unknown key (known: fillRate, latencySeconds, error, showOutcome, showSeconds, "
                        "skipRate, retrySeconds)");
            }
        }
    }

    // This only logs; the default survives because callers skip the assignment after calling it.
    void bad(const std::string& place, const std::string& what) {
        log_.error(file_ + ": " + place + ": " + what + "; keeping the default");
    }

private:
    void number(const json& field, const std::string& at, double lo, double hi, double& out) {
        // The type test comes first because get<double>() throws on a value that is not a number.
        // Both bounds are allowed: for fillRate, 1 passes and 1.01 is rejected.
        if (!field.is_number() || field.get<double>() < lo || field.get<double>() > hi) {
            std::ostringstream what;
            what << "expected a number from " << lo << " to " << hi;
            return bad(at, what.str());
        }
        out = field.get<double>();
    }

    const std::string& file_;
    Log& log_;
};

} // namespace

const char* adShowOutcomeName(AdShowOutcome outcome) {
    switch (outcome) {
    case AdShowOutcome::Finished: return "finished";
    case AdShowOutcome::Skipped: return "skipped";
    case AdShowOutcome::Failed: return "failed";
    }
    return "finished";
}

// Every pair in layout() gets an entry here, which is what lets format() expect to find any known
// pair.
AdNetworkSettings::AdNetworkSettings() {
    for (const auto& [network, formats] : layout()) {
        for (const auto& f : formats) formats_[key(network, f)] = AdFormatSettings{};
    }
}

// The list is built once and lives until the program ends, so iterators and references into it
// stay valid between calls. A network or format added here gets defaults and is accepted by
// parse().
const std::vector<std::pair<std::string, std::vector<std::string>>>& AdNetworkSettings::layout() {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> networks = {
        {"AdMob", {"banner", "native", "interstitial", "rewarded"}},
        {"Chartboost", {"interstitial", "rewarded"}},
        {"AppLovin", {"banner", "interstitial"}},
        {"Pelta", {"interstitial", "rewarded"}},
    };
    return networks;
}

// Names must match exactly, including case, and the format must belong to that network: "AppLovin"
// with "rewarded" is false although other networks have that format.
bool AdNetworkSettings::known(std::string_view network, std::string_view format) {
    for (const auto& [name, formats] : layout()) {
        if (name == network) return std::find(formats.begin(), formats.end(), format) != formats.end();
    }
    return false;
}

std::string AdNetworkSettings::key(std::string_view network, std::string_view format) {
    return std::string(network) + "/" + std::string(format);
}

// The pair must be a known one, since the assert is gone in builds with NDEBUG. The reference
// points into this object's table, so it must not be used after the object is gone.
const AdFormatSettings& AdNetworkSettings::format(std::string_view network, std::string_view format) const {
    auto it = formats_.find(key(network, format));
    assert(it != formats_.end() &&
           "unknown ad network or format: use one listed by AdNetworkSettings::layout()");
    return it->second;
}

// The whole entry is replaced, and the ranges that parsing enforces are not checked here.
void AdNetworkSettings::set(std::string_view network, std::string_view format, AdFormatSettings settings) {
    assert(known(network, format) &&
           "unknown ad network or format: use one listed by AdNetworkSettings::layout()");
    formats_[key(network, format)] = std::move(settings);
}

// Only the exceptions are stored, so a network counts as supported until it is switched off. The
// presence of the key decides; the stored bool is not read.
bool AdNetworkSettings::supported(std::string_view network) const {
    return unsupported_.find(network) == unsupported_.end();
}

void AdNetworkSettings::setSupported(std::string_view network, bool supported) {
    if (supported)
        unsupported_.erase(std::string(network));
    else
        unsupported_[std::string(network)] = true;
}

AdNetworkSettings AdNetworkSettings::load(const std::string& path, Log& log) {
    // Binary mode keeps line endings untranslated, so the byte offsets in parse errors match the
    // file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.error(path + ": cannot open the ad network file; using the default ad network behaviour");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, log);
}

// A syntax error or a root that is not an object gives all defaults. Below that level errors are
// local: an unknown network or format is logged and skipped, and reading goes on with the next
// one.
AdNetworkSettings AdNetworkSettings::parse(const std::string& text, const std::string& fileName, Log& log) {
    AdNetworkSettings settings;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        auto [line, column] = lineColumn(text, e.byte);
        log.error(fileName + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                  ": not valid JSON; using the default ad network behaviour");
        return settings;
    }
    FormatReader reader(fileName, log);
    if (!root.is_object()) {
        reader.bad("/", "expected an object of networks");
        return settings;
    }
    std::vector<std::string> networkNames;
    for (const auto& [name, formats] : layout()) networkNames.push_back(name);
    for (const auto& [network, formats] : root.items()) {
        // The init-capture is there because C++17 lambdas cannot capture a structured binding
        // directly.
        auto entry = std::find_if(layout().begin(), layout().end(),
                                  [&wanted = network](const auto& n) { return n.first == wanted; });
        if (entry == layout().end()) {
            reader.bad("/" + network, "unknown network (known: " + joinNames(networkNames) + ")");
            continue;
        }
        if (!formats.is_object()) {
            reader.bad("/" + network, "expected an object of formats");
            continue;
        }
        for (const auto& [format, value] : formats.items()) {
            std::string place = "/" + network + "/" + format;
            // This key must be handled before the format check, because it is not in layout() and
            // would be reported as unknown. For the other networks it does fall through to that
            // report.
            if (format == "supported" && network == "Pelta") {
                if (value.is_boolean())
                    settings.setSupported(network, value.get<bool>());
                else
                    reader.bad(place, "expected true or false");
                continue;
            }
            // Checking first matters because operator[] below would add a new entry for an unknown
            // name.
            if (!known(network, format)) {
                reader.bad(place, "unknown format (known: " + joinNames(entry->second) + ")");
                continue;
            }
            // The reader gets the default-filled entry itself. A fillRate of 2 for AdMob's banner
            // is logged at "/AdMob/banner/fillRate" and the entry keeps its default rate.
            reader.read(value, place, settings.formats_[key(network, format)]);
        }
    }
    return settings;
}

} // namespace sc
