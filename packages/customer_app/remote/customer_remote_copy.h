#pragma once
// The words of the remote-app area: the service's refusal codes, failed calls, failed turns and the
// work session's states turned into notices and lines.

#include "customer_app/model/customer_remote.h"
#include "customer_app/remote/customer_remote_notice.h"

#include <exception>
#include <optional>

namespace varnel::customer_app {

class CustomerRemoteCopy {
public:
    CustomerRemoteCopy() = delete;

    // An unknown code gets the general "could not handle the request" notice.
    static CustomerRemoteNotice refusal(const QString& code);
    // Any failure of a service call.
    static CustomerRemoteNotice failure(const std::exception_ptr& error);
    // Why the turn failed, as one line.
    static QString turnFailure(const CustomerRemoteTurn& turn);
    static CustomerRemoteNotice turnFailed(const CustomerRemoteTurn& turn);
    // What the stage shows for the selected app's session; none while it is ready. A wait code wins
    // over the state.
    static std::optional<CustomerRemoteNotice> session(const std::optional<CustomerRemoteSession>& session, bool waking);
    static QString turnsLeft(qint64 left);
};

} // namespace varnel::customer_app
