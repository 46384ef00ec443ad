#pragma once
// The dispatch subject of the scaling bench: acc += the frame's scaled delta in
// its every-frame hook, nothing else, so a pass over Tickers is the dispatch alone.
#include "platform/core/Component.h"

class Ticker : public sc::Component {
public:
    float acc = 0.0f;
    void onFrame() override;
};
