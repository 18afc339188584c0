/*
 * Sits between a pseudo-terminal backend and its readers, cutting the text into lines for
 * observeLine() while forwarding each chunk unchanged.
 */
#include "terminal_app/run/observed_terminal_backend.h"

#include <QRegularExpression>

namespace varnel::terminal_app {

QString ObservedTerminalBackend::withoutEscapes(const QString& text)
{
    static const QRegularExpression escapes(QStringLiteral(
        "\x1b\\[[0-?]*[ -/]*[@-~]|\x1b\\][^\x07\x1b]*(?:\x07|\x1b\\\\)|\x1b[@-Z\\\\-_]|\r"));
    QString out = text;
    return out.remove(escapes);
}

std::shared_ptr<terminal::TextStream> ObservedTerminalBackend::output()
{
    // One stream is shared by repeated calls; a second listener would report each line twice.
    if (output_)
        return output_;
    output_ = std::make_shared<terminal::TextStream>();
    inner_->output()->listen([this, alive = alive_](const QString& text) {
        if (!*alive)
            return;
        partial_ += text;
        qsizetype newline;
        while ((newline = partial_.indexOf(u'\n')) >= 0) {
            const QString line = withoutEscapes(partial_.left(newline));
            // The line leaves the buffer before observeLine(), which may destroy this object;
            // hence the check after it. "ab\ncd" reports "ab" and keeps "cd" for the next chunk.
            partial_.remove(0, newline + 1);
            observeLine(line);
            if (!*alive)
                return;
        }
        output_->add(text);
    });
    return output_;
}

} // namespace varnel::terminal_app
