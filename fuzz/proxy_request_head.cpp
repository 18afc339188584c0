// A client's request head as the egress proxy reads it: the head up to the blank line parsed
// strictly, the target from its request line, the host in its ASCII form, and the head rewritten for
// the upstream server when the request is a plain one.
#include "toolchain/proxy/egress_address_check.h"
#include "toolchain/proxy/proxy_target.h"
#include "toolchain/proxy/request_head.h"

#include <cstdint>

using namespace varnel::toolchain;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    const auto request = RequestHead::parse(end < 0 ? bytes + "\r\n\r\n" : bytes.left(end + 4));
    if (!request)
        return 0;
    const auto target = ProxyTarget::parse(request->requestLine());
    if (!target)
        return 0;
    (void)EgressAddressCheck::isIpLiteral(target->host);
    (void)ProxyTarget::asciiHost(target->host);
    if (!target->tunnel && !request->transferEncoding)
        (void)rewritePlainRequestHead(*request, *target);
    return 0;
}
