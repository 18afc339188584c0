#pragma once
// A tool that cannot be run restricted was asked to: its repository-supplied configuration cannot be
// switched off, so the only way to run it is to trust the repository. Nothing was started.

#include "base/failures.h"
#include "core/domain/agent_cli.h"

namespace varnel::core {

class RestrictedLaunchRefused : public VarnelError {
public:
    explicit RestrictedLaunchRefused(AgentCli cli) : cli_(cli) {}
    AgentCli cli() const { return cli_; }
    // The same fixed sentence for every tool; it tells the person how to trust the repository.
    QString text() const override;

private:
    AgentCli cli_;
};

} // namespace varnel::core
