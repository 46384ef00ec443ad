/*
 * Opens the current run's consent dialog, or logs a line when the run has none. The dialog is
 * looked up on each call, so no pointer to it is kept between runs.
 */
#include "platform/view/AdChoices.h"

#include "platform/core/Run.h"
#include "platform/core/TypeInfo.h"
#include "platform/log/Log.h"
#include "platform/view/ConsentDialog.h"

namespace sc {

void AdChoices::Open() {
    Run& run = Run::current();
    if (ConsentDialog* dialog = ConsentDialog::of(run))
        dialog->open();
    else
        run.log().info("Ad choices: the question on personalised ads is asked in a window run");
}

void AdChoices::describe(Fields<AdChoices>& f) { f.method("Open", &AdChoices::Open); }

template <> void registerType<AdChoices>() { addType<AdChoices>("AdChoices"); }

} // namespace sc
