/*
 * Maps a session's status text to its column, group, tones, dot and colours through fixed tables
 * of exact strings. Board badges take two steps, statusGroup() first and then the group's tone or
 * dot, while columns and task rows read the raw text directly. A text that no table knows ends in
 * the waiting column with neutral looks.
 */
#include "renewal_app/sessions/renewal_session_status.h"

#include "renewal_app/sessions/renewal_session.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace varnel::renewal_app {

int RenewalSession::column() const
{
    return sessionColumn(status);
}

// Column 2 is the fallback: "대기" and unknown texts land there because no list names them. A new
// status that belongs elsewhere has to be added to one of the lists.
int sessionColumn(const QString& status)
{
    static const QStringList attention{QStringLiteral("확인 대기"), QStringLiteral("검토 대기"), QStringLiteral("실패"),
                                       QStringLiteral("멈춤"), QStringLiteral("중단됨")};
    static const QStringList running{QStringLiteral("진행 중"), QStringLiteral("실행 중"), QStringLiteral("준비 중")};
    static const QStringList finished{QStringLiteral("완료"), QStringLiteral("취소됨")};
    if (attention.contains(status))
        return 0;
    if (running.contains(status))
        return 1;
    if (finished.contains(status))
        return 3;
    return 2;
}

QString columnTitle(int column)
{
    switch (column) {
    case 0:
        return QStringLiteral("확인 대기");
    case 1:
        return QStringLiteral("진행 중");
    case 3:
        return QStringLiteral("완료");
    default:
        return QStringLiteral("대기");
    }
}

QColor columnHeaderColor(int column)
{
    // The values read 0xAARRGGBB, so the leading FF makes each colour opaque.
    switch (column) {
    case 0:
        return QColor::fromRgba(0xFFE7A719);
    case 1:
        return QColor::fromRgba(0xFF3182F6);
    case 3:
        return QColor::fromRgba(0xFF14C37E);
    default:
        return QColor::fromRgba(0xFFB1B5BA);
    }
}

// Other texts come back unchanged, so an unknown status forms a group of its own. Applying the
// function to its own result changes nothing, so a group name may be passed in as well.
QString statusGroup(const QString& status)
{
    if (status == u"검토 대기")
        return QStringLiteral("확인 대기");
    if (status == u"실행 중" || status == u"준비 중")
        return QStringLiteral("진행 중");
    if (status == u"중단됨")
        return QStringLiteral("멈춤");
    return status;
}

const QStringList& baseStatusGroups()
{
    static const QStringList groups{QStringLiteral("대기"), QStringLiteral("진행 중"), QStringLiteral("확인 대기"),
                                    QStringLiteral("멈춤"), QStringLiteral("실패"), QStringLiteral("완료")};
    return groups;
}

// Expects a group that is already reduced: "실행 중" given directly would be neutral, while its group
// "진행 중" is info.
vexa_core::CoreBadgeTone groupBadgeTone(const QString& group)
{
    using vexa_core::CoreBadgeTone;
    if (group == u"확인 대기")
        return CoreBadgeTone::warning;
    if (group == u"진행 중")
        return CoreBadgeTone::info;
    if (group == u"실패")
        return CoreBadgeTone::destructive;
    if (group == u"완료")
        return CoreBadgeTone::success;
    return CoreBadgeTone::neutral;
}

QString groupDotIcon(const QString& group)
{
    if (group == u"확인 대기")
        return QStringLiteral("assets/workspace/task-awaiting-dot.svg");
    if (group == u"진행 중")
        return QStringLiteral("assets/settings/problems-info-dot.svg");
    if (group == u"실패")
        return QStringLiteral("assets/settings/problems-danger-dot.svg");
    if (group == u"완료")
        return QStringLiteral("assets/settings/problems-success-dot.svg");
    return QStringLiteral("assets/settings/local-neutral-dot.svg");
}

// Takes the raw status, so it lists the synonyms itself; one added to statusGroup() must be added
// here too.
vexa_core::CoreBadgeTone taskRowTone(const QString& status)
{
    using vexa_core::CoreBadgeTone;
    if (status == u"실패" || status == u"중단됨")
        return CoreBadgeTone::destructive;
    if (status == u"완료")
        return CoreBadgeTone::success;
    if (status == u"검토 대기" || status == u"확인 대기")
        return CoreBadgeTone::warning;
    if (status == u"실행 중" || status == u"진행 중" || status == u"준비 중")
        return CoreBadgeTone::info;
    return CoreBadgeTone::neutral;
}

// JSON quoting keeps the two parts apart: path "a/b" with id "c" and path "a" with id "b/c" give
// different ids, which a plain join with a slash would not.
QString sessionCardId(const RenewalSession& session)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{session.projectPath, session.id}).toJson(QJsonDocument::Compact));
}

QString boardAsset(const QString& name)
{
    if (name == u"filter-selected")
        return QStringLiteral("assets/settings/terminal-chip-chevron-selected.svg");
    if (name == u"filter")
        return QStringLiteral("assets/settings/terminal-chip-chevron.svg");
    // Names other than the two chevrons are inserted as they are: "x" gives
    // "assets/workspace/board-x.svg", whether or not such a file exists.
    return QStringLiteral("assets/workspace/board-%1.svg").arg(name);
}

} // namespace varnel::renewal_app
