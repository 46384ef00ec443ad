// fuzz_settings: the input is the packaged "ZSettings" resource file, read by the
// first ZSettings::Instance() of a fresh run. A bad file must give error lines and
// leave the placeholders (or the good fields) in the record.
#include <cstddef>
#include <cstdint>

#include "FuzzScratch.h"
#include "ads/ZSettings.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzScratch& scratch = FuzzScratch::get();
    scratch.clear();
    scratch.put("resources/ZSettings.json", data, size);

    sc::Log log;
    log.setConsole(false);
    sc::Run run{log};
    Z::ZSettings::UseResourceFolder((scratch.dir() / "resources").string());
    const Z::ZSettings& settings = Z::ZSettings::Instance();
    // Every string is read, so a field left broken would show here.
    size_t total = settings.GetBundleId().size() + settings.Chartboost_Signature_iOS().size() +
                   settings.GetGooglePlusLink().size() + settings.GetMoreAppLink_iOS().size();
    return total == size_t(-1) ? 1 : 0;
}
