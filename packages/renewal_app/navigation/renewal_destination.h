#pragma once
// Where the main window can be: its thirteen destinations in sidebar order, with the label every
// place that names a destination shows, the group a destination belongs to and its sidebar glyph;
// and the window's own keyboard shortcuts.

#include "base/enum_text.h"
#include "ui/navigation/varnel_navigation_glyph.h"

#include <QKeySequence>
#include <QList>
#include <QString>

namespace varnel::renewal_app {

VARNEL_ENUM(RenewalDestination, home, apps, newApp, board, knowledge, agentTeam, deploy, storeScreenshots, usage, logs, members,
            account, workbench)

QString label(RenewalDestination destination);
QString group(RenewalDestination destination);
ui::VarnelNavigationGlyph glyph(RenewalDestination destination);
// The sidebar's entries, in order: every destination but the ones reached some other way.
const QList<RenewalDestination>& renewalSidebarDestinations();
// The heading shown before a sidebar entry ("운영", "관리"), empty for none.
QString renewalSidebarHeading(RenewalDestination destination);

VARNEL_ENUM(RenewalShortcut, search, settings, accountMenu)

QString label(RenewalShortcut shortcut);
Qt::Key key(RenewalShortcut shortcut);
QString keyLabel(RenewalShortcut shortcut);

} // namespace varnel::renewal_app
