/*
 * Gives each proxy variable in both letter cases, since programs differ in which they read: curl
 * takes http_proxy only in lower case.
 */
#include "toolchain/testing/fake_policy_proxy.h"

namespace varnel::toolchain::testing {

core::EnvironmentMap FakePolicyProxy::environmentOverrides() const
{
    const QString url = QStringLiteral("http://127.0.0.1:%1").arg(port_);
    const QString local = QStringLiteral("localhost,127.0.0.1,::1");
    return {{"HTTP_PROXY", url}, {"HTTPS_PROXY", url}, {"NO_PROXY", local},
            {"http_proxy", url}, {"https_proxy", url}, {"no_proxy", local}};
}

} // namespace varnel::toolchain::testing
