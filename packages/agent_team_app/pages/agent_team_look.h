#pragma once
// The agent-team page's colours beyond the renewed window's own: the error and success lines.

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::agent_team_app {

class AgentTeamLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor box READ box CONSTANT)

public:
    using QObject::QObject;

    static QColor error() { return QColor::fromRgba(0xFFF04452); }
    static QColor success() { return QColor::fromRgba(0xFF14C37E); }
    // The fill of the output box.
    static QColor box() { return QColor::fromRgba(0xFF14171B); }
};

} // namespace varnel::agent_team_app
