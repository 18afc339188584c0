// Any bytes read as a stored screen-feedback record: a record that reads writes itself back to an
// equal record, and every refusal is a format error.
#include "base/failures.h"
#include "base/json.h"
#include "project_builder/feedback/workspace_chat_feedback.h"

#include <cstdint>
#include <cstdlib>

using namespace varnel;
using namespace varnel::project_builder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Json json;
    try {
        json = parseJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const FormatError&) {
        return 0;
    }
    try {
        const WorkspaceChatFeedback feedback = WorkspaceChatFeedback::fromJson(json);
        if (!(WorkspaceChatFeedback::fromJson(feedback.toJson()) == feedback))
            std::abort();
        (void)feedback.summary();
    } catch (const FormatError&) {
    }
    return 0;
}
