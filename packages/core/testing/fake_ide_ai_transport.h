#pragma once
// An IDE-AI transport that answers from a script and records what it was sent. With nothing left in
// the script a call waits for its cancel token and then fails the way the application's transport
// does for an abandoned call (service code "IDE_AI_CANCELLED").

#include "core/contract/ide_ai_transport.h"

#include <QList>
#include <QQueue>
#include <exception>
#include <variant>

namespace varnel::testing {

class FakeIdeAiTransport final : public core::IdeAiTransport {
public:
    struct Call {
        varnel::Json turnJson;
        QString requestKey;
        varnel::CancelToken cancel;
    };

    void answer(varnel::Json reply) { script_.enqueue(std::move(reply)); }
    template <class E>
    void fail(E error) { script_.enqueue(std::make_exception_ptr(std::move(error))); }

    const QList<Call>& calls() const { return calls_; }

    QCoro::Task<varnel::Json> turn(varnel::CancelToken cancel, varnel::Json turnJson, QString requestKey) override;

private:
    QQueue<std::variant<varnel::Json, std::exception_ptr>> script_;
    QList<Call> calls_;
};

} // namespace varnel::testing
