#pragma once
// The server completer behind the builder's access policy: the policy is asked when the stream is
// first read, and a refusal is the stream's IdeAiFailure(offline) with nothing sent.

#include "project_builder/access/builder_access_policy.h"
#include "project_builder/completion/server_completer.h"

#include <QCoroAsyncGenerator>
#include <QString>

namespace varnel::project_builder {

class AccessCheckedCompleter {
public:
    // `completer` must outlive this completer and its streams.
    AccessCheckedCompleter(const ServerCompleter& completer, BuilderAccessPolicy policy)
        : completer_(completer), policy_(std::move(policy))
    {
    }

    QCoro::AsyncGenerator<QString> complete(QString text, QString system) const;

private:
    const ServerCompleter& completer_;
    BuilderAccessPolicy policy_;
};

} // namespace varnel::project_builder
