#pragma once
// A run for tests: headless, with a quiet log and a temporary preference store (gone
// with the run). Fixtures derive from it beside ::testing::Test, so `log` and `run` are
// theirs:
//
//   struct MenuTest : ::testing::Test, testsupport::QuietRun { ... };
#include "platform/core/Run.h"
#include "testsupport/QuietLog.h"

namespace testsupport {

class QuietRun {
public:
    explicit QuietRun(sc::RunConfig config = {});

    QuietLog log;
    sc::Run run;
};

} // namespace testsupport
