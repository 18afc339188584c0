#pragma once
// The requests the in-process agent emits: the contract's requests whose settlement, besides waking
// whoever awaits the request, delivers what the model gets back into the tool call's sink.
#include "agent/runtime/tool_result_sink.h"
#include "core/contract/command_requested.h"
#include "core/contract/file_edit_requested.h"
#include "core/contract/file_read_requested.h"
#include "core/contract/permission_requested.h"

#include <memory>

namespace varnel::agent {

// The compact JSON the model reads for a file edit's result.
QString describeFileEditResult(const core::FileEditResult& result);

namespace detail {

// Settles once: the flag is set by the contract's request before the sink hears of it, so a
// second settlement of either kind reaches neither.
template <class Request>
class SinkDelivering : public Request {
public:
    using Result = typename Request::Result;

    template <class... A>
    explicit SinkDelivering(std::shared_ptr<ToolResultSink> sink, A&&... args)
        : Request(std::forward<A>(args)...), sink_(std::move(sink))
    {
    }

    void complete(Result result) override
    {
        if (this->isSettled())
            return;
        const QString text = describe(result);
        Request::complete(std::move(result));
        sink_->deliver(text);
    }

    void fail(const core::AgentRequestError& error) override
    {
        if (this->isSettled())
            return;
        Request::fail(error);
        sink_->deliverError(error);
    }

    const std::shared_ptr<ToolResultSink>& sink() const { return sink_; }

private:
    virtual QString describe(const Result& result) const = 0;

    std::shared_ptr<ToolResultSink> sink_;
};

} // namespace detail

class InProcessFileReadRequest final : public detail::SinkDelivering<core::FileReadRequested> {
public:
    InProcessFileReadRequest(QString requestId, QString path, std::shared_ptr<ToolResultSink> sink)
        : SinkDelivering(std::move(sink), std::move(requestId), std::move(path))
    {
    }

private:
    QString describe(const core::FileReadResult& result) const override { return result.content; }
};

class InProcessFileEditRequest final : public detail::SinkDelivering<core::FileEditRequested> {
public:
    InProcessFileEditRequest(QString requestId, core::FileEditOperation operation, std::shared_ptr<ToolResultSink> sink)
        : SinkDelivering(std::move(sink), std::move(requestId), std::move(operation))
    {
    }

private:
    QString describe(const core::FileEditResult& result) const override { return describeFileEditResult(result); }
};

// No host of this system runs commands or grants permissions through these, so a success is only
// ever described, as the compact JSON of the result.
class InProcessCommandRequest final : public detail::SinkDelivering<core::CommandRequested> {
public:
    InProcessCommandRequest(QString requestId, QStringList arguments, std::shared_ptr<ToolResultSink> sink)
        : SinkDelivering(std::move(sink), std::move(requestId), std::move(arguments))
    {
    }

private:
    QString describe(const core::CommandResult& result) const override;
};

class InProcessPermissionRequest final : public detail::SinkDelivering<core::PermissionRequested> {
public:
    InProcessPermissionRequest(QString requestId, core::PendingApprovalKind kind, std::shared_ptr<ToolResultSink> sink)
        : SinkDelivering(std::move(sink), std::move(requestId), kind)
    {
    }

private:
    QString describe(const core::PermissionResult& result) const override;
};

} // namespace varnel::agent
