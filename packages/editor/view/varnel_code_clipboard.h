#pragma once
// The clipboard the code view copies to and pastes from; tests give one of their own.

#include <QString>

namespace varnel::editor {

class VarnelCodeClipboard {
public:
    virtual ~VarnelCodeClipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;

    // The desktop's clipboard.
    static VarnelCodeClipboard& system();
};

} // namespace varnel::editor
