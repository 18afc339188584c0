#pragma once
// The notices a preview web view sends up the item tree, each carrying its page address: a load
// finished, the page failed or recovered, the page's background colour changed. Any
// VarnelPreviewNotificationListener above the sender hears them, nearest first, until one absorbs.

#include <QColor>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <variant>

namespace varnel::ui {

struct VarnelPreviewLoaded {
    QString url;
    bool operator==(const VarnelPreviewLoaded&) const = default;
};

struct VarnelPreviewRecovery {
    QString url;
    bool failed = false;
    bool operator==(const VarnelPreviewRecovery&) const = default;
};

struct VarnelPreviewBackground {
    QString url;
    QColor colour;
    bool operator==(const VarnelPreviewBackground&) const = default;
};

using VarnelPreviewNotification = std::variant<VarnelPreviewLoaded, VarnelPreviewRecovery, VarnelPreviewBackground>;

class VarnelPreviewNotificationListener : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Stops a notice from travelling further up.
    Q_PROPERTY(bool absorbs MEMBER absorbs_ NOTIFY absorbsChanged)
    // Stops only the background notices, letting the others on.
    Q_PROPERTY(bool absorbsBackground MEMBER absorbsBackground_ NOTIFY absorbsChanged)
    // Stops only the recovery notices, letting the others on.
    Q_PROPERTY(bool absorbsRecovery MEMBER absorbsRecovery_ NOTIFY absorbsChanged)

public:
    explicit VarnelPreviewNotificationListener(QQuickItem* parent = nullptr);
    bool absorbs() const { return absorbs_; }
    // Whether `notification` goes no further than this listener.
    bool stops(const VarnelPreviewNotification& notification) const;
    // Emits the signal of the notice's kind.
    void hear(const VarnelPreviewNotification& notification);

signals:
    void absorbsChanged();
    void loaded(const QString& url);
    void recovery(const QString& url, bool failed);
    void background(const QString& url, const QColor& colour);

private:
    bool absorbs_ = false;
    bool absorbsBackground_ = false;
    bool absorbsRecovery_ = false;
};

// Sends the notice from `from` to the listeners among its ancestors.
void dispatchPreviewNotification(const QQuickItem* from, const VarnelPreviewNotification& notification);

} // namespace varnel::ui
