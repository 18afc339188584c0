/*
 * Gives the task counts their text form, hash and test printout.
 */
#include "ui/shell/varnel_task_counts.h"

#include <QHash>
#include <ostream>

namespace varnel::ui {

QString VarnelTaskCounts::toString() const
{
    // Each arg call fills the lowest marker left, so the calls must keep the text's order.
    return QStringLiteral("VarnelTaskCounts(running: %1, awaitingApproval: %2, errors: %3)")
        .arg(running)
        .arg(awaitingApproval)
        .arg(errors);
}

size_t qHash(const VarnelTaskCounts& counts, size_t seed)
{
    // The hash depends on field order, as swapped counts are not equal.
    return qHashMulti(seed, counts.running, counts.awaitingApproval, counts.errors);
}

void PrintTo(const VarnelTaskCounts& counts, std::ostream* out) { *out << counts.toString().toStdString(); }

} // namespace varnel::ui
