#pragma once
// Where the language-server side puts the problems of each document and the server's state. Each
// call replaces earlier state: an empty list means the document has no problems any more. All calls
// come on the main thread.

#include "core/contract/diagnostic.h"
#include "core/contract/language_server_status.h"

#include <QList>
#include <QUrl>

namespace varnel::core {

class DiagnosticsSink {
public:
    virtual ~DiagnosticsSink() = default;
    // The complete current problem list of the document `uri`.
    virtual void publish(const QUrl& uri, const QList<Diagnostic>& diagnostics) = 0;
    virtual void serverStatus(const LanguageServerStatus& status) = 0;
    // Forgets the problems of every document.
    virtual void clear() = 0;
};

} // namespace varnel::core
