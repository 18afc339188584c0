#pragma once
// Where bytes for a child's input go.

#include <QByteArray>

namespace varnel::core {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(const QByteArray& bytes) = 0;
    // Ends the input; the child reads end-of-file.
    virtual void close() = 0;
};

} // namespace varnel::core
