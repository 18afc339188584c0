#pragma once
// Picked widgets waiting for the next chat message. Each change makes a new value; selections are
// shared between values, so one that keeps its number stays the very same object, and each value
// builds its own message once, on first read.

#include "project_builder/feedback/builder_selection.h"
#include "project_builder/feedback/screen_feedback_message.h"

#include <QList>
#include <memory>
#include <optional>

namespace varnel::project_builder {

class PendingScreenFeedback {
public:
    using Selection = std::shared_ptr<const BuilderSelection>;

    // Renumbers the selections 1..n in list order.
    PendingScreenFeedback(std::optional<ScreenFeedbackContext> context, QList<Selection> selections, bool includeContext = true,
                          bool includeScreenshots = false);

    const QList<Selection>& selections() const { return selections_; }
    const std::optional<ScreenFeedbackContext>& context() const { return context_; }
    bool includeContext() const { return includeContext_; }
    bool includeScreenshots() const { return includeScreenshots_; }
    // Built from the context only when it is included.
    const ScreenFeedbackMessage& message() const;

    // The current selections followed by `added`; the newest screen facts replace the older ones.
    PendingScreenFeedback append(const QList<Selection>& added, std::optional<ScreenFeedbackContext> context) const;
    // This same value when no selection has `number`; none when nothing would remain.
    std::optional<PendingScreenFeedback> without(int number) const;
    PendingScreenFeedback copyWith(std::optional<bool> includeContext = std::nullopt,
                                   std::optional<bool> includeScreenshots = std::nullopt) const;

    // Two values are the same value when they share their state (a copy of a value is the same).
    bool isSameValue(const PendingScreenFeedback& other) const { return message_ == other.message_; }

private:
    std::optional<ScreenFeedbackContext> context_;
    QList<Selection> selections_;
    bool includeContext_;
    bool includeScreenshots_;
    std::shared_ptr<std::optional<ScreenFeedbackMessage>> message_;
};

} // namespace varnel::project_builder
