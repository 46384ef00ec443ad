/*
 * Load, show, hide and destroy are passed on to the core by id, with a strong pointer held only
 * for the length of the call.
 */
#include "platform/adnetworks/AdMobView.h"

#include "platform/adnetworks/AdMobCore.h"

namespace sc {

void AdMobView::loadAd(const AdMobRequest& request) {
    if (auto core = core_.lock()) core->load(id_, request);
}

void AdMobView::show() {
    if (auto core = core_.lock()) core->show(id_);
}

void AdMobView::hide() {
    if (auto core = core_.lock()) core->hide(id_);
}

void AdMobView::destroy() {
    if (auto core = core_.lock()) core->destroy(id_);
}

} // namespace sc
