#pragma once
// The record of screen feedback sent with a chat turn: shown as a card in the transcript, summarised
// in the conversation history and stored with the chat session.

#include "base/json.h"

#include <QList>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::project_builder {

class ScreenFeedbackMessage;

struct WorkspaceChatFeedbackItem {
    int number = 0;
    // The intent's display label ("변경", "질문"), not its name.
    QString intent;
    QString kind;
    std::optional<QString> label;
    QString request;
    // "path", then ":line" and ":column" when known.
    std::optional<QString> source;

    // Every key is written, null where the value is none.
    Json toJson() const;
    // FormatError("Invalid local feedback item") for any other shape.
    static WorkspaceChatFeedbackItem fromJson(const Json& map);
    bool operator==(const WorkspaceChatFeedbackItem&) const = default;
};

struct WorkspaceChatFeedback {
    // The context header without its leading "화면 피드백 · ", none without a context.
    std::optional<QString> headline;
    QString text;
    QList<WorkspaceChatFeedbackItem> items;

    static WorkspaceChatFeedback fromMessage(const ScreenFeedbackMessage& message);
    Json toJson() const;
    // FormatError("Invalid local feedback"), or the item's own error for a bad item.
    static WorkspaceChatFeedback fromJson(const Json& map);

    // "화면 피드백 · 요소 <n>개"
    QString title() const;
    // The title, then one line per item with its request on one line, clipped to 160 UTF-16 units.
    QString summary() const;
    bool operator==(const WorkspaceChatFeedback&) const = default;
};

size_t qHash(const WorkspaceChatFeedbackItem& item, size_t seed = 0);
size_t qHash(const WorkspaceChatFeedback& feedback, size_t seed = 0);
void PrintTo(const WorkspaceChatFeedback& feedback, std::ostream* out);

} // namespace varnel::project_builder
