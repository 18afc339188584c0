/*
 * Serves a held list of log events to QML, one role of one row at a time. setEvents swaps the list
 * under a model reset, and data turns the event at the asked row into display values through the
 * label and display helpers.
 */
#include "projects_app/operational_logs/operational_log_rows.h"

#include "projects_app/operational_logs/operational_log_display.h"
#include "vexa_kit/display/badge_look.h"

namespace varnel::projects_app {
namespace {

// Only errors and warnings get a tone of their own; info, debug and unknown share the neutral one.
vexa_kit::BadgeStyle::Tone toneOf(OperationalLogLevel level)
{
    switch (level) {
    case OperationalLogLevel::error:
        return vexa_kit::BadgeStyle::Destructive;
    case OperationalLogLevel::warning:
        return vexa_kit::BadgeStyle::Warning;
    default:
        return vexa_kit::BadgeStyle::Neutral;
    }
}

} // namespace

void OperationalLogRows::setEvents(const QList<OperationalLogEvent>& events)
{
    // Compares the shared storage, not the events, so the check costs the same for a list of any
    // length. Without it, each unrelated change of the controller would reset the view.
    if (events_.isSharedWith(events))
        return;
    beginResetModel();
    events_ = events;
    endResetModel();
}

// A flat list: a valid parent is a row, and rows have no children.
int OperationalLogRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(events_.size()); }

QVariant OperationalLogRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= events_.size())
        return {};
    const OperationalLogEvent& event = events_.at(index.row());
    switch (role) {
    case eventIdRole:
        return event.eventId();
    case timeRole:
        return operationalLogRowTime(event.timestamp());
    case levelRole:
        return label(event.level());
    case toneRole:
        return int(toneOf(event.level()));
    case sourceRole:
        return event.source();
    case messageRole:
        return event.message();
    case originalRole:
        return event.originalMessage();
    case accessibleRole:
        return operationalLogRowLabel(event);
    default:
        return {};
    }
}

QHash<int, QByteArray> OperationalLogRows::roleNames() const
{
    // QML delegates bind to these names, so a renamed role must be renamed there too.
    return {{eventIdRole, "eventId"}, {timeRole, "time"},       {levelRole, "level"},          {toneRole, "tone"},
            {sourceRole, "source"},   {messageRole, "message"}, {originalRole, "originalMessage"}, {accessibleRole, "accessibleLabel"}};
}

} // namespace varnel::projects_app
