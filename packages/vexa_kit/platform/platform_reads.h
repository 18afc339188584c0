#pragma once
// What the kit reads from the platform about the window's environment. Views never ask the platform
// themselves; the application layer reads this interface, so tests set the environment by hand.

#include <QObject>

namespace varnel::vexa_kit {

class PlatformReads : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual bool darkMode() const = 0;
    virtual bool reduceMotion() const = 0;
    virtual bool highContrast() const = 0;
    virtual double devicePixelRatio() const = 0;

signals:
    // Any of the reads may have changed.
    void changed();
};

} // namespace varnel::vexa_kit
