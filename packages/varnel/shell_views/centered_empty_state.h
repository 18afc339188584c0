#pragma once
// The frame of every empty pane: the empty-state view in a vertical scroll view with the same
// padding on all sides, the whole centred in the pane. The view only lays out these values.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::app {

struct CenteredEmptyStatePlan {
    double padding = 8;
    bool verticalScroll = true;
    bool centred = true;
};

inline CenteredEmptyStatePlan centeredEmptyState()
{
    return {};
}

class CenteredEmptyStateMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double padding READ padding CONSTANT)

public:
    explicit CenteredEmptyStateMetrics(QObject* parent = nullptr) : QObject(parent) {}

    double padding() const { return centeredEmptyState().padding; }
};

} // namespace varnel::app
