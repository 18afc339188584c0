/*
 * Exposes the project cards to QML as list rows and replaces them with as little disturbance as
 * possible. New cards are compared with the held ones by project id: the same sequence updates
 * changed rows in place, while a different one resets the model. Each role must appear both in the
 * value switch and in the role names for QML to read it.
 */
#include "customer_app/projects/customer_project_card_list.h"

namespace varnel::customer_app {

QVariant CustomerProjectCardList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= cards_.size())
        return {};
    const CustomerProjectCard& card = cards_.at(index.row());
    switch (Role(role)) {
    case ProjectIdRole: return card.project.id;
    case NameRole: return card.project.name;
    case BusyRole: return card.busy;
    case CanEditRole: return card.canEdit;
    case DeleteAvailableRole: return card.deleteAvailable;
    case HasPreviewRole: return card.hasPreview;
    // A project without a preview address gives an empty string, not an undefined value.
    case PreviewAddressRole: return card.project.previewUrl ? card.project.previewUrl->toString() : QString();
    case ReloadTokenRole: return card.reloadToken;
    case StatusLabelRole: return card.status.label;
    case StatusTextRole: return card.status.text;
    case StatusFillRole: return card.status.fill;
    case StatusIconRole: return card.status.icon;
    case LinkLineRole: return card.linkLine;
    case OpenLabelRole: return card.openLabel;
    }
    return {};
}

QHash<int, QByteArray> CustomerProjectCardList::roleNames() const
{
    return {{ProjectIdRole, "projectId"},
            {NameRole, "name"},
            {BusyRole, "busy"},
            {CanEditRole, "canEdit"},
            {DeleteAvailableRole, "deleteAvailable"},
            {HasPreviewRole, "hasPreview"},
            {PreviewAddressRole, "previewAddress"},
            {ReloadTokenRole, "reloadToken"},
            {StatusLabelRole, "statusLabel"},
            {StatusTextRole, "statusText"},
            {StatusFillRole, "statusFill"},
            {StatusIconRole, "statusIcon"},
            {LinkLineRole, "linkLine"},
            {OpenLabelRole, "openLabel"}};
}

// The pointer leads into the held list, so it must not be kept across setCards; an unknown id
// gives null.
const CustomerProjectCard* CustomerProjectCardList::find(const QString& projectId) const
{
    for (const CustomerProjectCard& card : cards_)
        if (card.project.id == projectId)
            return &card;
    return nullptr;
}

void CustomerProjectCardList::setCards(QList<CustomerProjectCard> cards)
{
    // Lengths count too: going from A, B to B, A or to A, B, C is a different sequence and causes
    // a reset.
    const bool sameApps = std::equal(cards.cbegin(), cards.cend(), cards_.cbegin(), cards_.cend(),
                                     [](const CustomerProjectCard& a, const CustomerProjectCard& b) { return a.project.id == b.project.id; });
    if (!sameApps) {
        beginResetModel();
        cards_ = std::move(cards);
        endResetModel();
        emit countChanged();
        return;
    }
    // Both lists have the same length here, so one index serves both. If only the second of three
    // cards differs, only row 1 is reported.
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (cards.at(i) == cards_.at(i))
            continue;
        cards_[i] = std::move(cards[i]);
        // Naming no roles tells views that all of the row's data may have changed.
        emit dataChanged(index(int(i)), index(int(i)));
    }
}

} // namespace varnel::customer_app
