#pragma once
// The one form in which picked widgets leave the app: a sanitised JSON object for the workspace
// editor's payload and a readable text block for the agent, the tray and the clipboard. Every value
// from the previewed app passes the redactor first; unusable input is dropped field by field, never
// raised. The text, its UTF-8 length and the source-line map are computed once, on first read, and
// shared by the copies of a message.

#include "base/json.h"
#include "project_builder/feedback/builder_selection.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

namespace varnel::project_builder {

class ScreenFeedbackMessage {
public:
    static constexpr qsizetype maxByteLength = 32768;
    using SourceLines = QList<std::pair<QString, QList<int>>>;

    ScreenFeedbackMessage(const std::optional<ScreenFeedbackContext>& context, const QList<BuilderSelection>& selections,
                          bool includeScreenshots = false);

    // The flag is accepted for the callers' sake; no selection carries image data.
    Json toJson(bool inlineScreenshotData = false) const;
    const QString& text() const;
    qsizetype byteLength() const;
    // Each kept source path, in first-named order, with its distinct kept lines in first-named order.
    const SourceLines& sourceLines() const;

    bool isEmpty() const;
    bool questionsOnly() const;
    int availableScreenshotCount() const { return 0; }
    int screenshotCount() const { return 0; }
    bool includeScreenshots() const;
    bool isTooLarge() const { return byteLength() > maxByteLength; }

private:
    struct Data;
    std::shared_ptr<Data> data_;
};

} // namespace varnel::project_builder
