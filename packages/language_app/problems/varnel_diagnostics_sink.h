#pragma once
// The editor's diagnostics store as the problems list reads it. Per document URI it keeps the list
// last published (documents in the order they first got a non-empty list; an empty publish removes
// the document). Every publish stores a new list object, so an unchanged object means unchanged
// problems and the diagnostics inside it keep their addresses for as long as the list lives.
// `changed` fires after a publish that changed something, a real change of the server status, and
// the clearing of a non-empty store.

#include "core/contract/diagnostics_sink.h"

#include <QHash>
#include <QObject>
#include <memory>

namespace varnel::language_app {

class VarnelDiagnosticsSink : public QObject, public core::DiagnosticsSink {
    Q_OBJECT
public:
    using DiagnosticList = std::shared_ptr<const QList<core::Diagnostic>>;

    using QObject::QObject;

    void publish(const QUrl& uri, const QList<core::Diagnostic>& diagnostics) override;
    void serverStatus(const core::LanguageServerStatus& status) override;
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

} // namespace varnel::language_app
