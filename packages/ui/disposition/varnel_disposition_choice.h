#pragma once
// The answers the dirty-disposition dialog reports, each with its button's label and key and whether
// it throws edits away; and the purposes of a close, each with its question and stop label.

#include "base/enum_text.h"

#include <QHashFunctions>
#include <QString>

namespace varnel::ui {

VARNEL_ENUM(VarnelDispositionPhase, asking, saving)
VARNEL_ENUM(VarnelClosePurpose, switchWorkspace, closeWorkspace, quitApp)
VARNEL_ENUM(VarnelDispositionChoice, save, discard, cancel, saveAllAndContinue, discardAllAndContinue, stopAndContinue,
            retry, discardFailedAndContinue)

inline size_t qHash(VarnelDispositionChoice choice, size_t seed = 0) { return ::qHash(int(choice), seed); }

// The title when only processes are left to stop, e.g. "실행 중인 것을 멈추고 종료할까요?".
QString questionOf(VarnelClosePurpose purpose);
// The stop button's label, e.g. "멈추고 종료".
QString stopLabelOf(VarnelClosePurpose purpose);

QString labelOf(VarnelDispositionChoice choice);
// "varnel.disposition.<name>_button".
QString keyOf(VarnelDispositionChoice choice);
bool isDestructive(VarnelDispositionChoice choice);

} // namespace varnel::ui
