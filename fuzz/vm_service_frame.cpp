// The previewed app's debug-service frames: the first byte picks the size limit (so that the refusal
// of oversized answers, with its search for the request id, runs on small inputs too), the rest is
// the frame. Every frame reads as an answer, an event or nothing; none raises.
#include "preview_inspector/service/vm_service_frame.h"

#include <cstdint>

using namespace varnel::preview_inspector;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype limit = data[0] == 0 ? kMaxVmServiceAnswerBytes : qsizetype(data[0]) * 4;
    const QByteArray frame(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const VmServiceFrame read = readVmServiceFrame(frame, limit);
    if (const auto* response = std::get_if<VmServiceResponse>(&read)) {
        // Exactly one of result and error.
        if (response->result.has_value() == response->error.has_value())
            __builtin_trap();
    }
    return 0;
}
