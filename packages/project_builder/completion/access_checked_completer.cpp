/*
 * Relays the server completer's chunks on demand; `answer` lives in this coroutine's frame, so
 * dropping the outer stream also cancels an unfinished request.
 */
#include "project_builder/completion/access_checked_completer.h"

namespace varnel::project_builder {

QCoro::AsyncGenerator<QString> AccessCheckedCompleter::complete(QString text, QString system) const
{
    policy_.requireAi();
    QCoro::AsyncGenerator<QString> answer = completer_.complete(std::move(text), std::move(system));
    for (auto chunk = co_await answer.begin(); chunk != answer.end(); co_await ++chunk)
        co_yield *chunk;
}

} // namespace varnel::project_builder
