#pragma once
// A handle on one view's keyboard focus that its owner keeps: the owner asks for focus or gives it
// up through the node and follows `hasFocus`; the view it is handed to (a Clickable) makes its
// focusable item the node's `target`. A request made before a target is set is kept until then.
//
//   FocusNode { id: saveFocus }
//   Button { focusNode: saveFocus; … }      saveFocus.requestFocus()

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class FocusNode : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasFocus READ hasFocus NOTIFY hasFocusChanged)
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)

public:
    using QObject::QObject;

    bool hasFocus() const { return target_ && target_->hasActiveFocus(); }
    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);

    Q_INVOKABLE void requestFocus();
    Q_INVOKABLE void unfocus();

signals:
    void hasFocusChanged();
    void targetChanged();

private:
    QPointer<QQuickItem> target_;
    QMetaObject::Connection followFocus_;
    bool pendingRequest_ = false;
    bool hadFocus_ = false;
    void noteFocus();
};

// Makes `item` the target of `node` for as long as both are set; the view a node is handed to
// declares one (`FocusNodeLink { node: view.focusNode; item: focusableItem }`). A node that is
// replaced is let go of.
class FocusNodeLink : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::FocusNode* node READ node WRITE setNode NOTIFY nodeChanged)
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)

public:
    using QObject::QObject;
    ~FocusNodeLink() override;

    FocusNode* node() const { return node_; }
    void setNode(FocusNode* node);
    QQuickItem* item() const { return item_; }
    void setItem(QQuickItem* item);

signals:
    void nodeChanged();
    void itemChanged();

private:
    void release();

    QPointer<FocusNode> node_;
    QPointer<QQuickItem> item_;
};

} // namespace varnel::vexa_kit
