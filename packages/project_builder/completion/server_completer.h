#pragma once
// Turns one request text and one system text into one workspace-edit turn and gives the answer as a
// stream: at most one chunk, the whole answer, or one error. The request starts when the stream is
// first read; dropping the stream before it ends cancels the request and drops a late answer.

#include "core/contract/ide_ai_client.h"

#include <QCoroAsyncGenerator>
#include <QString>

namespace varnel::project_builder {

class ServerCompleter {
public:
    // `client` must outlive the completer and every stream it made.
    explicit ServerCompleter(core::IdeAiClient& client) : client_(client) {}

    // An empty answer is IdeAiFailure(failed); stop reason "max_tokens" is IdeAiFailure(truncated);
    // any stop reason other than "end_turn" is IdeAiFailure(failed). Client errors pass unchanged.
    QCoro::AsyncGenerator<QString> complete(QString text, QString system) const;

private:
    core::IdeAiClient& client_;
};

} // namespace varnel::project_builder
