/*
 * Holds the widgets picked so far and turns them into a feedback message on demand. Changes are
 * made by building a new object, and its constructor renumbers the selections and starts with an
 * empty message cell. A message therefore always belongs to the selections and flags it was built
 * from.
 */
#include "project_builder/feedback/pending_screen_feedback.h"

namespace varnel::project_builder {

namespace {

// Numbers follow list position from 1. After removing 2 from 1, 2, 3, the old 3 becomes 2 through
// a fresh copy, while the first keeps its shared object; the objects are const and may be held
// elsewhere.
QList<PendingScreenFeedback::Selection> renumbered(QList<PendingScreenFeedback::Selection> selections)
{
    for (qsizetype i = 0; i < selections.size(); ++i) {
        const int number = int(i + 1);
        if (selections.at(i)->number != number)
            selections[i] = std::make_shared<const BuilderSelection>(selections.at(i)->withNumber(number));
    }
    return selections;
}

} // namespace

PendingScreenFeedback::PendingScreenFeedback(std::optional<ScreenFeedbackContext> context, QList<Selection> selections,
                                             bool includeContext, bool includeScreenshots)
    : context_(std::move(context)),
      selections_(renumbered(std::move(selections))),
      includeContext_(includeContext),
      includeScreenshots_(includeScreenshots),
      message_(std::make_shared<std::optional<ScreenFeedbackMessage>>())
{
}

const ScreenFeedbackMessage& PendingScreenFeedback::message() const
{
    // Built at the first call and kept; the shared pointer lets this const method fill the cell.
    // The returned reference lives no longer than that cell.
    if (!*message_) {
        QList<BuilderSelection> values;
        values.reserve(selections_.size());
        for (const Selection& selection : selections_)
            values.append(*selection);
        // A switched-off context is withheld from the message but stays stored, so copyWith can
        // bring it back.
        message_->emplace(includeContext_ ? context_ : std::nullopt, values, includeScreenshots_);
    }
    return **message_;
}

// The given context replaces the old one, even when it is empty.
PendingScreenFeedback PendingScreenFeedback::append(const QList<Selection>& added, std::optional<ScreenFeedbackContext> context) const
{
    return PendingScreenFeedback(std::move(context), selections_ + added, includeContext_, includeScreenshots_);
}

std::optional<PendingScreenFeedback> PendingScreenFeedback::without(int number) const
{
    QList<Selection> kept;
    for (const Selection& selection : selections_) {
        if (selection->number != number)
            kept.append(selection);
    }
    // An unknown number changes nothing. This test comes before the empty one, so a set that was
    // already empty returns itself, and nullopt means the last selection was just removed.
    if (kept.size() == selections_.size())
        return *this;
    if (kept.isEmpty())
        return std::nullopt;
    return PendingScreenFeedback(context_, kept, includeContext_, includeScreenshots_);
}

PendingScreenFeedback PendingScreenFeedback::copyWith(std::optional<bool> includeContext, std::optional<bool> includeScreenshots) const
{
    return PendingScreenFeedback(context_, selections_, includeContext.value_or(includeContext_),
                                 includeScreenshots.value_or(includeScreenshots_));
}

} // namespace varnel::project_builder
