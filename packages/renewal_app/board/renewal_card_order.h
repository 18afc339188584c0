#pragma once
// The order in which the user left the cards of each board column, held in memory by whoever shows
// the board and passed to it. Ids of sessions that left a column stay until the next accepted move
// in that column rewrites its list.

#include <QHash>
#include <QObject>
#include <QStringList>

namespace varnel::renewal_app {

class RenewalCardOrder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QStringList column(int column) const { return columns_.value(column); }
    void setColumn(int column, const QStringList& ids);

signals:
    void changed();

private:
    QHash<int, QStringList> columns_;
};

} // namespace varnel::renewal_app
