#include "runner/preview/observing_terminal_backend.h"

#include "runner/output/output_line_buffer.h"

namespace varnel::runner {

std::shared_ptr<terminal::TextStream> ObservingTerminalBackend::output()
{
    if (output_)
        return output_;
    output_ = std::make_shared<terminal::TextStream>();
    backend_->output()->listen([this, alive = alive_](const QString& chunk) {
        if (!*alive)
            return;
        observe(chunk);
        if (*alive)
            output_->add(chunk);
    });
    return output_;
}

bool forEachCompleteLine(QString& carry, const QString& chunk, const std::function<bool(const QString&)>& onLine)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        if (chunk[i] != u'\n' && chunk[i] != u'\r')
            continue;
        QString line = std::exchange(carry, QString());
        line += QStringView(chunk).mid(start, i - start);
        start = i + 1;
        if (!onLine(withoutAnsi(line))) {
            carry += QStringView(chunk).mid(start);
            return false;
        }
    }
    carry += QStringView(chunk).mid(start);
    return true;
}

} // namespace varnel::runner
