// Any bytes read as the outside code-graph tool's graph file: the reader always gives a status and
// never throws a format error.
#include "knowledge_graph/corpus/graphify_graph_reader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)varnel::knowledge_graph::GraphifyGraphReader().read(text, QStringLiteral("/project"));
    return 0;
}
