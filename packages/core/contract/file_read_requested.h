#pragma once
// An agent asks its host for a file's text.

#include "core/contract/agent_request.h"

namespace varnel::core {

struct FileReadResult {
    QString content;
    bool operator==(const FileReadResult&) const = default;
};

class FileReadRequested : public AgentRequest<FileReadResult> {
public:
    // `path` is workspace-relative.
    FileReadRequested(QString requestId, QString path) : AgentRequest(std::move(requestId)), path_(std::move(path)) {}

    const QString& path() const { return path_; }

private:
    QString path_;
};

} // namespace varnel::core
