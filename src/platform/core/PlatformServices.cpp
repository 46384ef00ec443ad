/*
 * Filters links by scheme, then records the accepted ones and passes them to the opener if one is
 * set; a link that fails at either step joins the failed list.
 */
#include "platform/core/PlatformServices.h"

#include "platform/log/Log.h"

namespace sc {

const char* runtimePlatformName(RuntimePlatform p) {
    switch (p) {
    case RuntimePlatform::LinuxDesktop: return "LinuxDesktop";
    case RuntimePlatform::WindowsEditor: return "WindowsEditor";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::iOS: return "iOS";
    }
    return "?";
}

bool PlatformServices::isAllowedLink(const std::string& url) {
    static const char* const schemes[] = {"http://", "https://", "market://", "itms-apps://", "itms://"};
    for (const char* s : schemes) {
        std::string_view sv(s);
        if (url.size() > sv.size() && url.compare(0, sv.size(), sv) == 0) {
            // No control characters or spaces: the link goes to the opener as one argument.
            for (unsigned char c : url)
                if (c < 0x21 || c == 0x7f) return false;
            return true;
        }
    }
    return false;
}

bool PlatformServices::openURL(const std::string& url) {
    if (!isAllowedLink(url)) {
        log_.warning("Refused to open link \"" + url + "\": only http, https and store links open");
        linkFailed(url);
        return false;
    }
    // Recorded before the opener runs, so a link the opener could not start appears in both lists.
    opened_.push_back(url);
    if (opener_ && !opener_(url)) {
        linkFailed(url);
        return false;
    }
    return true;
}

} // namespace sc
