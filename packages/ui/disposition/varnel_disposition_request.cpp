/*
 * Makes the saving copy of a batch, reads the phase out of either request form, and writes both
 * forms as text. The PrintTo signatures are the ones GoogleTest looks up in a value's own
 * namespace.
 */
#include "ui/disposition/varnel_disposition_request.h"

#include <QStringList>
#include <ostream>

namespace varnel::ui {

VarnelBatchDisposition VarnelBatchDisposition::copyWith() const
{
    // Copying the whole batch keeps its files, sessions, failures and purpose; only the phase
    // differs, and the original request stays as it was.
    VarnelBatchDisposition saving = *this;
    saving.phase = VarnelDispositionPhase::saving;
    return saving;
}

VarnelDispositionPhase phaseOf(const VarnelDispositionRequest& request)
{
    // The generic lambda is compiled for each form of the variant, so a new form must have a
    // `phase` of the same type or the build stops here.
    return std::visit([](const auto& form) { return form.phase; }, request);
}

void PrintTo(const VarnelSingleDisposition& request, std::ostream* out)
{
    *out << "VarnelSingleDisposition(" << request.path.toStdString() << ", " << toString(request.phase).toStdString() << ")";
}

void PrintTo(const VarnelBatchDisposition& request, std::ostream* out)
{
    QStringList sessions;
    for (const VarnelRunningSession& session : request.runningSessions)
        sessions.append(session.label);
    QStringList failures;
    for (const VarnelDispositionFailure& failure : request.failures)
        failures.append(failure.path + QLatin1String(": ") + failure.message);
    *out << "VarnelBatchDisposition(dirty: [" << request.dirtyFiles.join(", ").toStdString() << "], running: ["
         << sessions.join(", ").toStdString() << "], failures: [" << failures.join(", ").toStdString()
         << "], " << toString(request.purpose).toStdString() << ", " << toString(request.phase).toStdString() << ")";
}

} // namespace varnel::ui
