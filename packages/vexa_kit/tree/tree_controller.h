#pragma once
// The QML face of a tree's CoreTreeController: its owner keeps one and hands it to the `Tree`, then
// asks the tree to rename a node by key. C++ owners reach the core controller underneath.

#include "vexa_core/component/contracts/tree/core_tree_controller.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class TreeController : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    Q_INVOKABLE void startRename(const QString& key) const { core_.startRename(key); }
    vexa_core::CoreTreeController& core() { return core_; }
    const vexa_core::CoreTreeController& core() const { return core_; }

private:
    vexa_core::CoreTreeController core_;
};

} // namespace varnel::vexa_kit
