/*
 * Holds the fill amount within 0 to 1 by sending described writes through the same setter as code.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sc {

void Image::setFillAmount(float amount) {
    // Must come before the clamp: comparisons with NaN are false, so std::clamp would hand it
    // back.
    if (std::isnan(amount)) {
        world().log().warning("Image on " + object().path() + ": fill amount NaN ignored");
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::describe(Fields<Image>& f) {
    f.inherit<Widget>();
    f.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
}

template <> void registerType<Image>() { addType<Image>("Image"); }

} // namespace sc
