/*
 * Connects by signature text, which Qt checks only at run time, so a dialog without one of these
 * signals compiles but never delivers that answer.
 */
#include "shell_app/dialogs/dialog_answer.h"

namespace varnel::shell_app {

DialogAnswer::DialogAnswer(QObject* dialog)
{
    connect(dialog, SIGNAL(accepted()), this, SLOT(accept()));
    connect(dialog, SIGNAL(rejected()), this, SLOT(reject()));
}

} // namespace varnel::shell_app
