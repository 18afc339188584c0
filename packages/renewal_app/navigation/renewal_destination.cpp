/*
 * Answers what the main window shows for a destination or a shortcut. Label, group and glyph come
 * from one table indexed by the destination's enumeration value, while the sidebar's entries and
 * headings are kept apart from it. The shortcut functions each switch on the shortcut and return
 * its text, key or key label.
 */
#include "renewal_app/navigation/renewal_destination.h"

namespace varnel::renewal_app {

namespace {

// Destinations can share a group: apps, newApp and workbench all give "apps".
struct DestinationFacts {
    const char16_t* label;
    const char16_t* group;
    ui::VarnelNavigationGlyph glyph;
};

// In the enumeration's order.
const DestinationFacts& facts(RenewalDestination destination)
{
    using G = ui::VarnelNavigationGlyph;
    static const DestinationFacts table[] = {
        {u"대시보드", u"home", G::house},
        {u"앱", u"apps", G::folderClosed},
        {u"새 앱", u"apps", G::folderClosed},
        {u"작업 보드", u"board", G::kanban},
        {u"지식", u"knowledge", G::waypoints},
        {u"멀티에이전트", u"members", G::users},
        {u"배포", u"deploy", G::globe},
        {u"스토어 스크린샷", u"deploy", G::globe},
        {u"사용량", u"usage", G::zap},
        {u"로그", u"logs", G::terminal},
        {u"멤버 · 권한", u"members", G::users},
        {u"설정 / 계정", u"settings", G::settings},
        {u"작업 공간", u"apps", G::folderClosed},
    };
    // Catches a row added or dropped without its enumerator. It checks the count and not the
    // order, so a new row must also go at its enumerator's position.
    static_assert(std::size(table) == 13);
    // The index is not checked; the value must be one of the thirteen enumerators.
    return table[int(destination)];
}

} // namespace

QString label(RenewalDestination destination) { return QString::fromUtf16(facts(destination).label); }

QString group(RenewalDestination destination) { return QString::fromUtf16(facts(destination).group); }

ui::VarnelNavigationGlyph glyph(RenewalDestination destination) { return facts(destination).glyph; }

const QList<RenewalDestination>& renewalSidebarDestinations()
{
    using D = RenewalDestination;
    // Leaves out newApp, storeScreenshots, account and workbench. The list is static, so the
    // returned reference stays valid.
    static const QList<D> entries{D::home, D::apps, D::board, D::knowledge, D::agentTeam, D::deploy, D::usage, D::logs, D::members};
    return entries;
}

QString renewalSidebarHeading(RenewalDestination destination)
{
    // A heading hangs on the first entry of its section: deploy's also stands above usage and
    // logs, until members brings the next. Reordering the sidebar entries means revisiting this.
    if (destination == RenewalDestination::deploy)
        return QStringLiteral("운영");
    if (destination == RenewalDestination::members)
        return QStringLiteral("관리");
    return {};
}

QString label(RenewalShortcut shortcut)
{
    switch (shortcut) {
    case RenewalShortcut::search: return QStringLiteral("명령 검색");
    case RenewalShortcut::settings: return QStringLiteral("설정");
    case RenewalShortcut::accountMenu: break;
    }
    return QStringLiteral("계정 메뉴");
}

Qt::Key key(RenewalShortcut shortcut)
{
    // The key alone, without a modifier; keyLabel must name the same key.
    switch (shortcut) {
    case RenewalShortcut::search: return Qt::Key_K;
    case RenewalShortcut::settings: return Qt::Key_Comma;
    case RenewalShortcut::accountMenu: break;
    }
    return Qt::Key_E;
}

QString keyLabel(RenewalShortcut shortcut)
{
    switch (shortcut) {
    case RenewalShortcut::search: return QStringLiteral("K");
    case RenewalShortcut::settings: return QStringLiteral(",");
    case RenewalShortcut::accountMenu: break;
    }
    return QStringLiteral("E");
}

} // namespace varnel::renewal_app
