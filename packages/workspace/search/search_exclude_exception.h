#pragma once
// An exclude pattern of a search that does not compile; the panel shows its text.

#include "base/failures.h"

namespace varnel::workspace {

class SearchExcludeException : public varnel::VarnelError {
public:
    SearchExcludeException(QString pattern, QString message) : pattern_(std::move(pattern)), message_(std::move(message)) {}
    // The exclude pattern as given.
    const QString& pattern() const { return pattern_; }
    // The regular-expression engine's message.
    const QString& message() const { return message_; }
    // "SearchExcludeException(<pattern>): <message>"
    QString text() const override
    {
        return QStringLiteral("SearchExcludeException(") + pattern_ + QStringLiteral("): ") + message_;
    }

private:
    QString pattern_, message_;
};

} // namespace varnel::workspace
