#pragma once
// The guest tour's small example app: pick one of three options, review the choice, confirm it and
// start again. It keeps its state in memory only; a different example starts it over, while the
// device frame around it may change without touching it.

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerExamplePreviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int exampleIndex READ exampleIndex WRITE setExampleIndex NOTIFY changed)
    Q_PROPERTY(Step step READ step NOTIFY changed)
    // The chosen option, -1 for none.
    Q_PROPERTY(int selection READ selection NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QStringList options READ options NOTIFY changed)
    Q_PROPERTY(QString mainLabel READ mainLabel NOTIFY changed)
    Q_PROPERTY(bool mainEnabled READ mainEnabled NOTIFY changed)
    Q_PROPERTY(QString summarySelection READ summarySelection NOTIFY changed)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY changed)

public:
    enum class Step { Select, Review, Complete };
    Q_ENUM(Step)

    using QObject::QObject;

    int exampleIndex() const { return example_; }
    // Another example starts over; an index outside the examples is kept within them.
    void setExampleIndex(int index);
    Step step() const { return step_; }
    int selection() const { return selection_; }
    QString title() const;
    QString subtitle() const;
    QStringList options() const;
    QString mainLabel() const;
    bool mainEnabled() const { return selection_ >= 0; }
    // The chosen option without its " 예약 가능", so "10:30 예약 가능" reads 10:30.
    QString summarySelection() const;
    QString summaryText() const;

    Q_INVOKABLE void choose(int option);
    // The main button: on to the next step, or from the last back to the start.
    Q_INVOKABLE void advance();
    // "다시 고르기": back to the options, the choice kept.
    Q_INVOKABLE void chooseAgain();
    Q_INVOKABLE void reset();

signals:
    void changed();

private:
    QString action() const;

    int example_ = 0;
    int selection_ = -1;
    Step step_ = Step::Select;
};

} // namespace varnel::customer_app
