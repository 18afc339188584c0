/*
 * Works out how the editor divides its width and when its controls fold or are enabled. The
 * functions depend on their arguments alone, and CustomerEditorRules passes their results to QML
 * together with the fixed sizes.
 */
#include "customer_app/editor/customer_editor_rules.h"

#include <algorithm>

namespace varnel::customer_app {

namespace {

constexpr double kSidebarFrom = 1100;
constexpr double kSidebarWidth = 260;
constexpr double kRowFrom = 850;
constexpr double kHistoryWidth = 320;

} // namespace

CustomerEditorBodyLayout customerEditorBodyLayout(double width, bool sidebarCollapsed)
{
    CustomerEditorBodyLayout layout;
    layout.sidebarShown = !sidebarCollapsed && width >= kSidebarFrom;
    // The sidebar's width goes off first: at 1100 with the sidebar open 840 remains, so the parts
    // stack, while 1110 leaves 850 and gives a row.
    layout.row = width - (layout.sidebarShown ? kSidebarWidth : 0) >= kRowFrom;
    // A page of 200 gives a history of 200; a negative width gives 0.
    layout.historyWidth = std::max(0.0, std::min(kHistoryWidth, width));
    return layout;
}

bool customerEditorToolbarCompact(double width, double textScale)
{
    return width < 500 || 14 * textScale > 21;
}

QString customerEditorHistoryLabel(int revisionCount)
{
    return QStringLiteral("변경 기록 %1").arg(revisionCount);
}

bool customerComposerCanSend(const QString& text, bool enabled)
{
    return enabled && !text.trimmed().isEmpty();
}

QVariantMap CustomerEditorRules::bodyLayout(double width, bool sidebarCollapsed)
{
    const CustomerEditorBodyLayout layout = customerEditorBodyLayout(width, sidebarCollapsed);
    return {{QStringLiteral("sidebarShown"), layout.sidebarShown},
            {QStringLiteral("row"), layout.row},
            {QStringLiteral("historyWidth"), layout.historyWidth},
            {QStringLiteral("sidebarWidth"), kSidebarWidth},
            {QStringLiteral("conversationWidth"), 400},
            {QStringLiteral("stackedConversationHeight"), 460},
            {QStringLiteral("stackedPreviewHeight"), 680}};
}

} // namespace varnel::customer_app
