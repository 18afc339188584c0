#pragma once
// The behaviour of the kit's Tooltip view (qml/Tooltip.qml): after the pointer has rested on the
// child (the view's Hover reports it), a bubble opens through the overlay engine on the configured
// side, as a panel that is not modal, takes no focus, lets every tap through and stays where it
// opened; when the pointer has left, the bubble closes. The host is the bubble's anchor.
//
// The bubble is built from its own copies of the message, content and side, so a tooltip that goes
// away closes its bubble and lets it fade out on the look it had, with nothing bound to the view.

#include "vexa_kit/popover/popover_overlay.h"

#include "vexa_core/component/contracts/tooltip/core_tooltip_position.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class TooltipHost : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    // Shown in place of the message.
    Q_PROPERTY(QQmlComponent* content READ content WRITE setContent NOTIFY contentChanged)
    // A CoreTooltipPosition by name.
    Q_PROPERTY(QString position READ position WRITE setPosition NOTIFY positionChanged)
    // The hover wrapper's enter and exit delay, in milliseconds.
    Q_PROPERTY(int hoverDelay READ hoverDelay CONSTANT)
    // The message when it is not empty and there is no content; empty otherwise.
    Q_PROPERTY(QString accessibleTooltip READ accessibleTooltip NOTIFY accessibleTooltipChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)

public:
    explicit TooltipHost(QQuickItem* parent = nullptr);
    ~TooltipHost() override;

    QString message() const { return message_; }
    void setMessage(const QString& message);
    QQmlComponent* content() const { return content_; }
    void setContent(QQmlComponent* content);
    QString position() const;
    void setPosition(const QString& position);
    static int hoverDelay() { return 150; }
    QString accessibleTooltip() const;
    bool isOpen() const { return handle_ != nullptr; }

    // The open bubble's handle; null once its closing was asked for.
    PopoverEntryHandle* handle() const { return handle_; }

    // The hover wrapper's debounced report.
    Q_INVOKABLE void hoverChanged(bool hovered);

signals:
    void messageChanged();
    void contentChanged();
    void positionChanged();
    void accessibleTooltipChanged();
    void openChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void openBubble();
    // Keeps the open bubble's look as it is (held) or lets it follow its theme again.
    void holdBubbleLook(bool held);
    QQmlComponent* bubbleComponent();

    QString message_;
    QPointer<QQmlComponent> content_;
    vexa_core::CoreTooltipPosition position_ = vexa_core::CoreTooltipPosition::top;
    QPointer<PopoverEntryHandle> handle_;
};

} // namespace varnel::vexa_kit
