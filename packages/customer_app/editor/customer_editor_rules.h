#pragma once
// The editor components' layout and enabling rules, as plain functions of their inputs, and the
// object their QML asks them through.

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

struct CustomerEditorBodyLayout {
    bool sidebarShown = false;
    // The conversation and the preview side by side; else stacked in a scrolling column.
    bool row = false;
    double historyWidth = 0;
    bool operator==(const CustomerEditorBodyLayout&) const = default;
};

CustomerEditorBodyLayout customerEditorBodyLayout(double width, bool sidebarCollapsed);

// The plain top bar folds below 500 wide or once 14-point text grows past 21 points.
bool customerEditorToolbarCompact(double width, double textScale);
// "변경 기록 <count>".
QString customerEditorHistoryLabel(int revisionCount);
// Send and the extra run need an enabled composer and a text that is not blank.
bool customerComposerCanSend(const QString& text, bool enabled);

class CustomerEditorRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // {sidebarShown, row, historyWidth, sidebarWidth, conversationWidth, stackedConversationHeight,
    //  stackedPreviewHeight}.
    Q_INVOKABLE static QVariantMap bodyLayout(double width, bool sidebarCollapsed);
    Q_INVOKABLE static bool toolbarCompact(double width, double textScale) { return customerEditorToolbarCompact(width, textScale); }
    Q_INVOKABLE static QString historyLabel(int count) { return customerEditorHistoryLabel(count); }
    Q_INVOKABLE static bool canSend(const QString& text, bool enabled) { return customerComposerCanSend(text, enabled); }
};

} // namespace varnel::customer_app
