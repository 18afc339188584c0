#pragma once
// When an agent chat's composer may send, as plain functions of its flags, the text and whether an
// input method is composing, and `VarnelChatComposerLogic`, which applies them to the caller's text
// controller and takes Enter from the field.
//
// Korean input methods (ibus-hangul) commit the open syllable on Enter and then hand that same Enter
// on as a key press, which the composing test alone would let send. So a commit that ends a
// composition marks the composer: the next key press clears the mark and, when it is Enter, is
// taken without sending and without a line break (Enter with a modifier goes on to the field). A
// pointer press anywhere in the window, a focus change of the field or an input-method event that
// brings new text clears the mark too.

#include "vexa_kit/text_field/text_editing_controller.h"

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::ui {

struct VarnelChatComposerFlags {
    bool busy = false;
    bool allowEmpty = false;
    bool sendBlocked = false;
};

// `composing`: the controller's composing range is not collapsed.
bool varnelChatComposerCanSend(const VarnelChatComposerFlags& flags, const QString& text, bool composing);
// What the button sends: the whole text, untrimmed, when it may be sent.
std::optional<QString> varnelChatComposerSend(const VarnelChatComposerFlags& flags, const QString& text, bool composing);
// What Enter sends: as the button, but never blank text, even when empty messages are allowed.
std::optional<QString> varnelChatComposerSendByKey(const VarnelChatComposerFlags& flags, const QString& text, bool composing);
// Enter alone (Return or the keypad's Enter; the keypad flag and repeats do not matter).
bool varnelChatComposerIsSendKey(const QKeyEvent& event);

class VarnelChatComposerLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* controller READ controller WRITE setController NOTIFY controllerChanged)
    // The field's editable text, whose keys and input-method events the composer watches.
    Q_PROPERTY(QQuickItem* input READ input WRITE setInput NOTIFY inputChanged)
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY flagsChanged)
    Q_PROPERTY(bool allowEmpty READ allowEmpty WRITE setAllowEmpty NOTIFY flagsChanged)
    Q_PROPERTY(bool sendBlocked READ sendBlocked WRITE setSendBlocked NOTIFY flagsChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    // A commit has just ended a composition and the next key press is its echo.
    Q_PROPERTY(bool commitPending READ commitPending NOTIFY commitPendingChanged)

public:
    explicit VarnelChatComposerLogic(QObject* parent = nullptr);

    vexa_kit::TextEditingController* controller() const { return controller_; }
    void setController(vexa_kit::TextEditingController* controller);
    QQuickItem* input() const { return input_; }
    void setInput(QQuickItem* input);
    bool busy() const { return flags_.busy; }
    void setBusy(bool on) { setFlag(&VarnelChatComposerFlags::busy, on); }
    bool allowEmpty() const { return flags_.allowEmpty; }
    void setAllowEmpty(bool on) { setFlag(&VarnelChatComposerFlags::allowEmpty, on); }
    bool sendBlocked() const { return flags_.sendBlocked; }
    void setSendBlocked(bool on) { setFlag(&VarnelChatComposerFlags::sendBlocked, on); }
    bool canSend() const;
    bool commitPending() const { return commitPending_; }

    // The button: sends the whole text when it may be sent.
    Q_INVOKABLE void send();
    // Enter: sends only non-blank text.
    Q_INVOKABLE void sendByKey();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void controllerChanged();
    void inputChanged();
    void flagsChanged();
    void canSendChanged();
    void commitPendingChanged();
    void sendRequested(const QString& text);

private:
    void setFlag(bool VarnelChatComposerFlags::*flag, bool on);
    void refresh();
    void setCommitPending(bool on);
    QString text() const;
    bool composing() const;
    bool inputPreediting() const;
    void inputMethodEvent(const QInputMethodEvent& event);

    QPointer<vexa_kit::TextEditingController> controller_;
    QPointer<QQuickItem> input_;
    QPointer<QQuickWindow> watchedWindow_;
    VarnelChatComposerFlags flags_;
    bool canSend_ = false;
    bool commitPending_ = false;
};

} // namespace varnel::ui
