#include "varnel/workbench/host_quit_request.h"

namespace varnel::app {

void HostQuitRequest::registerAnswer(const void* owner, Answer answer)
{
    owner_ = owner;
    answer_ = std::move(answer);
}

void HostQuitRequest::removeAnswer(const void* owner)
{
    if (owner_ != owner)
        return;
    owner_ = nullptr;
    answer_ = {};
}

QCoro::Task<HostQuitReply> HostQuitRequest::ask() const
{
    // A copy: the answer may remove itself (its workbench torn down) while it runs.
    const Answer answer = answer_;
    if (!answer)
        co_return HostQuitReply::exit;
    co_return co_await answer();
}

} // namespace varnel::app
