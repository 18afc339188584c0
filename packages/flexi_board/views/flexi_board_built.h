#pragma once
// A view made from one of the caller's builders: `component` is created with those of `properties`
// that its root declares (required ones included) and laid out at this item's width; this item takes
// the view's height. New properties reach the same view; a new component makes a new view. Nothing is
// made while there are no properties.

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace varnel::flexi_board {

class FlexiBoardBuilt : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* component READ component WRITE setComponent NOTIFY componentChanged)
    Q_PROPERTY(QVariantMap properties READ properties WRITE setProperties NOTIFY propertiesChanged)
    // The made view; null without a component.
    Q_PROPERTY(QQuickItem* view READ view NOTIFY viewChanged)

public:
    explicit FlexiBoardBuilt(QQuickItem* parent = nullptr);
    ~FlexiBoardBuilt() override;

    QQmlComponent* component() const { return component_; }
    void setComponent(QQmlComponent* component);
    QVariantMap properties() const { return properties_; }
    void setProperties(const QVariantMap& properties);
    QQuickItem* view() const { return view_; }

signals:
    void componentChanged();
    void propertiesChanged();
    void viewChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& next, const QRectF& old) override;

private:
    void rebuild();
    void followView();

    QPointer<QQmlComponent> component_;
    QVariantMap properties_;
    QPointer<QQuickItem> view_;
};

} // namespace varnel::flexi_board
