#pragma once
// A future of a floating panel: completes once, with no value. Its listeners always run later, from
// the event loop, never inside the call that completed it (a close, a barrier tap, Escape), so a
// listener may open or close panels freely. A continuation is a queued connection to a receiver and
// dies with it: a pending future keeps nothing alive.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::vexa_kit {

class PopoverFuture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A PopoverFuture comes from a PopoverEntryHandle.")
    // True from the moment it completes; `completed` follows from the event loop.
    Q_PROPERTY(bool done READ isDone NOTIFY completed)

public:
    explicit PopoverFuture(QObject* parent = nullptr);

    bool isDone() const { return done_; }
    // Runs `continuation` in `receiver`'s thread after completion (later, if it is done already).
    void then(QObject* receiver, std::function<void()> continuation);
    // Once; later calls do nothing.
    void complete();

signals:
    void completed();

private:
    struct Continuation {
        QPointer<QObject> receiver;
        std::function<void()> run;
    };

    bool done_ = false;
    QList<Continuation> continuations_;
};

} // namespace varnel::vexa_kit
