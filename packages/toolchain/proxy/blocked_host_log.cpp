/*
 * Appends each refusal, trims the list to capacity from the front, then emits recorded.
 */
#include "toolchain/proxy/blocked_host_log.h"

namespace varnel::toolchain {

void BlockedHostLog::record(const BlockedHostEvent& event)
{
    events_.append(event);
    if (events_.size() > capacity)
        events_.remove(0, events_.size() - capacity);
    emit recorded(event);
}

} // namespace varnel::toolchain
