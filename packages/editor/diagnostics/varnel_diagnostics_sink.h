#pragma once
// The editor's store of problems per document and of the language server's state; the language
// server writes it and the problems list reads it. Documents keep the order in which they first got a
// non-empty list; an empty publish removes the document. Every publish stores a new list object, so
// an unchanged object means unchanged problems. `changed` fires after a publish that changed
// something, a different server status, and the clearing of a non-empty store.

#include "core/contract/diagnostics_sink.h"

#include <QHash>
#include <QObject>
#include <memory>

namespace varnel::editor {

class VarnelDiagnosticsSink : public QObject, public core::DiagnosticsSink {
    Q_OBJECT
public:
    using DiagnosticList = std::shared_ptr<const QList<core::Diagnostic>>;

    using QObject::QObject;

    void publish(const QUrl& uri, const QList<core::Diagnostic>& diagnostics) override;
    // Ignores a status equal to the current one: the same kind, with an equal reason or exit code.
    void serverStatus(const core::LanguageServerStatus& status) override;
    // Drops every document's problems; the status stays.
    void clear() override;

    QList<QString> files() const { return order_; }
    // Never null: a document without problems gives an empty list.
    DiagnosticList diagnosticsOf(const QString& uri) const;
    // Starting until the first report.
    core::LanguageServerStatus status() const { return status_; }

signals:
    void changed();

private:
    QList<QString> order_;
    QHash<QString, DiagnosticList> lists_;
    core::LanguageServerStatus status_ = core::LanguageServerStarting{};
};

} // namespace varnel::editor
