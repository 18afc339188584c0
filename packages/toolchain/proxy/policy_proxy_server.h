#pragma once
// The egress proxy of agent runs: an HTTP/1.1 forward proxy on 127.0.0.1 that lets through only
// requests to hosts on its allow list, on ports 80 and 443, whose names resolve only to public
// addresses. HTTPS goes through CONNECT tunnels spliced without looking inside; plain requests are
// forwarded with a rewritten head. Every policy refusal is recorded in the log.
//
// Each plain request goes upstream alone on its own connection: what a client sends after the first
// request's body is never forwarded. No side is read while the other side holds more than a bound of
// unsent bytes, each upstream dial and each request head has a time bound, and the heads still being
// read are capped in number, so no client can make the proxy grow without bound or hold it forever.
//
// Closing stops new connections only; accepted connections run on until either side ends them.

#include "base/clock.h"
#include "base/enum_text.h"
#include "core/domain/host_allow_list.h"
#include "toolchain/launcher/policy_proxy.h"
#include "toolchain/proxy/blocked_host_log.h"
#include "toolchain/proxy/proxy_dialer.h"
#include "toolchain/proxy/proxy_resolver.h"

#include <QCoroTask>
#include <QTcpServer>
#include <memory>

namespace varnel::toolchain {

VARNEL_ENUM(ProxyEgressPolicy, strict)

class PolicyProxyServer final : public PolicyProxy {
public:
    struct Options {
        // Shared with other proxies when given; a fresh log otherwise.
        std::shared_ptr<BlockedHostLog> log;
        // Default: the system's resolver and direct TCP connections.
        std::shared_ptr<ProxyResolver> resolver;
        std::shared_ptr<ProxyDialer> dialer;
        // Stamps refusals; default the system clock.
        const varnel::Clock* clock = nullptr;
        // Bounds dials and request heads; default the real timers.
        varnel::TimerSource* timers = nullptr;
        // Connections whose request head is still being read; more are closed at once.
        int maxPendingHeads = 1024;
    };

    // Binds a port the system chooses and accepts connections before it answers.
    static QCoro::Task<std::shared_ptr<PolicyProxyServer>> start(core::HostAllowList allowList, QString label,
                                                                 Options options);
    static QCoro::Task<std::shared_ptr<PolicyProxyServer>> start(core::HostAllowList allowList, QString label);
    ~PolicyProxyServer() override;

    int port() const override { return port_; }
    // "http://127.0.0.1:<port>"
    QString proxyUrl() const;
    core::EnvironmentMap environmentOverrides() const override;
    const core::HostAllowList& allowList() const { return context_->allowList; }
    const QString& label() const { return context_->label; }
    ProxyEgressPolicy policy() const { return ProxyEgressPolicy::strict; }
    const std::shared_ptr<BlockedHostLog>& log() const { return context_->log; }

    QCoro::Task<void> close();

    // What every connection of one proxy shares; connections keep it alive after the proxy closes.
    struct Context {
        core::HostAllowList allowList;
        // The same hosts in their ASCII form, which requests are compared in.
        core::HostAllowList asciiAllowList;
        QString label;
        std::shared_ptr<BlockedHostLog> log;
        std::shared_ptr<ProxyResolver> resolver;
        std::shared_ptr<ProxyDialer> dialer;
        const varnel::Clock* clock;
        varnel::TimerSource* timers;
        int maxPendingHeads;
        // Shared by the connections, which run on the one event loop.
        std::shared_ptr<int> pendingHeads;
    };

private:
    PolicyProxyServer() = default;

    std::shared_ptr<const Context> context_;
    std::unique_ptr<QTcpServer> server_;
    int port_ = 0;
};

} // namespace varnel::toolchain
