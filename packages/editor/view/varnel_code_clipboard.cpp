/*
 * Passes the clipboard interface's reads and writes straight to Qt's application clipboard,
 * keeping no copy of the text.
 */
#include "editor/view/varnel_code_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace varnel::editor {

namespace {

class SystemCodeClipboard final : public VarnelCodeClipboard {
public:
    QString text() const override { return QGuiApplication::clipboard()->text(); }
    void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
};

} // namespace

VarnelCodeClipboard& VarnelCodeClipboard::system()
{
    // One object serves the whole process; callers borrow it and must not delete it.
    static SystemCodeClipboard clipboard;
    return clipboard;
}

} // namespace varnel::editor
