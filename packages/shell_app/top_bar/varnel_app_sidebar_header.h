#pragma once
// The head of the app sidebar: the way back to the app list, then the caller's own content or the
// title with its avatar letter, then a divider.

#include <QString>

namespace varnel::shell_app {

struct VarnelAppSidebarHeaderPlan {
    double width = 260;
    QString backKey = QStringLiteral("varnel.sidebar.app_list");
    QString backLabel = QStringLiteral("앱 목록");
    // With content of its own the header shows it in place of the avatar and title.
    bool showTitleRow = true;
    QString avatarText;
    QString title;
    double dividerWidth = 1;
};

VarnelAppSidebarHeaderPlan planVarnelAppSidebarHeader(const QString& title, bool hasContent);

} // namespace varnel::shell_app
