/*
 * Keeps the problem lists by URI next to a list of the URIs in order of arrival, and signals after
 * a change.
 */
#include "editor/diagnostics/varnel_diagnostics_sink.h"

#include <QUrl>

namespace varnel::editor {

void VarnelDiagnosticsSink::publish(const QUrl& uri, const QList<core::Diagnostic>& diagnostics)
{
    const QString key = uri.toString();
    if (diagnostics.isEmpty()) {
        // An empty list for a document that has none changes nothing, so no signal goes out.
        if (!lists_.remove(key))
            return;
        order_.removeAll(key);
    } else {
        // A document that publishes again keeps its place in the order.
        if (!lists_.contains(key))
            order_.append(key);
        lists_.insert(key, std::make_shared<const QList<core::Diagnostic>>(diagnostics));
    }
    Q_EMIT changed();
}

void VarnelDiagnosticsSink::serverStatus(const core::LanguageServerStatus& status)
{
    if (status == status_)
        return;
    status_ = status;
    Q_EMIT changed();
}

void VarnelDiagnosticsSink::clear()
{
    // Both containers hold the same keys, so testing one is enough.
    if (order_.isEmpty())
        return;
    order_.clear();
    lists_.clear();
    Q_EMIT changed();
}

VarnelDiagnosticsSink::DiagnosticList VarnelDiagnosticsSink::diagnosticsOf(const QString& uri) const
{
    // One shared empty list, so repeated calls for a document without problems return the same
    // object.
    static const DiagnosticList empty = std::make_shared<const QList<core::Diagnostic>>();
    return lists_.value(uri, empty);
}

} // namespace varnel::editor
