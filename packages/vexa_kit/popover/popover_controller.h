#pragma once
// The remote control of a floating panel's view (the popover, the dropdown and context menus, the
// select field): `show`, `close` and `toggle` only forward to the handlers the attached view
// installed, and the open flag changes only when that view reports back through
// `notifyOpenChanged`. Listeners of `openChanged` run synchronously inside that report. After
// `dispose()` (once) every call is ignored.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::vexa_kit {

class PopoverController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(bool disposed READ isDisposed NOTIFY disposedChanged)

public:
    explicit PopoverController(QObject* parent = nullptr);

    bool isOpen() const { return open_; }
    bool isDisposed() const { return disposed_; }
    bool hasHandlers() const { return bool(show_) || bool(close_); }

    // Opens through the attached view when closed.
    Q_INVOKABLE void show();
    // Closes through the attached view when open.
    Q_INVOKABLE void close();
    Q_INVOKABLE void toggle();
    // Once: later calls, and every other call after it, do nothing.
    Q_INVOKABLE void dispose();

    // For the attached view.
    void notifyOpenChanged(bool open);
    // `holder` names the view that attached: a view that goes after another took the controller
    // (a view state moved between two panels) must not strip the newer view's handlers.
    void attachHandlers(std::function<void()> close, std::function<void()> show, const void* holder = nullptr);
    void detachHandlers(const void* holder = nullptr);
    bool heldBy(const void* holder) const { return holder_ == holder; }

signals:
    void openChanged();
    void disposedChanged();

private:
    std::function<void()> show_;
    std::function<void()> close_;
    const void* holder_ = nullptr;
    bool open_ = false;
    bool disposed_ = false;
};

} // namespace varnel::vexa_kit
