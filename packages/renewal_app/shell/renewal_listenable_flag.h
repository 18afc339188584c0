#pragma once
// A flag owned elsewhere that tells its readers when it changes, so the window rebuilds on a change
// it did not make (the workbench collapsing its own sidebar).

#include <QObject>

namespace varnel::renewal_app {

class RenewalListenableFlag : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool value() const { return value_; }
    void setValue(bool value)
    {
        if (value_ == value)
            return;
        value_ = value;
        emit changed();
    }

signals:
    void changed();

private:
    bool value_ = false;
};

} // namespace varnel::renewal_app
