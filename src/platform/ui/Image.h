#pragma once
// An image widget: a sprite (a PNG under content/) tinted by `color`, shown up to
// `fillAmount` of its rectangle (the renderer fills from the left). Without a sprite
// it is a flat rectangle of its colour.
#include "platform/core/AssetPath.h"
#include "platform/math/Color.h"
#include "platform/ui/Widget.h"

namespace sc {

class Image : public Widget {
public:
    AssetPath sprite;
    Color color = Color::white();

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1 on every write, scene and script writes included. A NaN is
    // refused with a warning and the amount stays.
    void setFillAmount(float amount);

    static void describe(Fields<Image>& f);

private:
    float fillAmount_ = 1;
};

} // namespace sc
