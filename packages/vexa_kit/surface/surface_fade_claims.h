#pragma once
// How many surfaces under a fading overlay draw a backdrop pass. While one claim is held the
// overlay's host stops fading itself (no opacity layer may lie over a backdrop pass) and each surface
// draws the fade on its own. After disposal nothing changes any more, so adopters that release late,
// after their host is gone, do no harm.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class SurfaceFadeClaims : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A SurfaceFadeHost makes its claims.")
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    using QObject::QObject;

    int count() const { return count_; }
    bool disposed() const { return disposed_; }

    // Tells listeners when the count rises from 0 to 1.
    void claim();
    // Tells listeners when the count falls to 0. A release without a claim is ignored.
    void release();
    void dispose();

signals:
    // The count went from 0 to 1 or back to 0.
    void changed();

private:
    int count_ = 0;
    bool disposed_ = false;
};

} // namespace varnel::vexa_kit
