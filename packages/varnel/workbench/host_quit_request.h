#pragma once
// The application's request to quit, as the open workbench answers it. Linux asks no program "may I
// quit?", so the application's own quit paths (the window's close, the Quit item, SIGTERM, SIGINT)
// ask here and act on the reply; the workbench registers its answer while it is shown. No nested
// event loop runs: the caller awaits the reply.

#include "base/enum_text.h"

#include <QCoroTask>
#include <functional>

namespace varnel::app {

VARNEL_ENUM(HostQuitReply, exit, cancel)

class HostQuitRequest {
public:
    using Answer = std::function<QCoro::Task<HostQuitReply>()>;

    // The latest registration wins.
    void registerAnswer(const void* owner, Answer answer);
    // Removes the answer only when `owner` registered the present one.
    void removeAnswer(const void* owner);
    bool hasAnswer() const { return static_cast<bool>(answer_); }

    // The registered answer's reply; exit when nobody answers.
    QCoro::Task<HostQuitReply> ask() const;

private:
    const void* owner_ = nullptr;
    Answer answer_;
};

} // namespace varnel::app
