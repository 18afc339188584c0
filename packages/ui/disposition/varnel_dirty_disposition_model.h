#pragma once
// The dirty-disposition dialog's view model for QML: the request's view (title, buttons, sections,
// the switch layout's sentence) as plain values, the one rule for reporting a choice (never while
// saving), and the cancel button's focus after the dialog's first frame.

#include "ui/disposition/varnel_disposition_view.h"
#include "vexa_kit/interaction/focus_node.h"
#include "vexa_kit/scroll/kit_frame_link.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

class VarnelDirtyDispositionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A VarnelDispositionRequest; anything else is an empty single request.
    Q_PROPERTY(QVariant request READ request WRITE setRequest NOTIFY requestChanged)
    Q_PROPERTY(bool switchLayout READ switchLayout NOTIFY requestChanged)
    Q_PROPERTY(QString title READ title NOTIFY requestChanged)
    Q_PROPERTY(QString message READ message NOTIFY requestChanged)
    // Maps of `choice`, `label`, `look` (a ButtonLook) and `key`, left to right.
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY requestChanged)
    // Maps of `heading`, `listKey`, `visibleRows` and `rows` (maps of `label` and `message`).
    Q_PROPERTY(QVariantList sections READ sections NOTIFY requestChanged)
    Q_PROPERTY(QString switchSentence READ switchSentence NOTIFY requestChanged)
    Q_PROPERTY(QString switchNote READ switchNote NOTIFY requestChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY requestChanged)
    Q_PROPERTY(int cancelChoice READ cancelChoice CONSTANT)

public:
    enum ButtonLook { Secondary, Primary, Destructive, Ghost };
    Q_ENUM(ButtonLook)

    explicit VarnelDirtyDispositionModel(QObject* parent = nullptr);

    QVariant request() const { return QVariant::fromValue(request_); }
    void setRequest(const QVariant& request);
    const VarnelDispositionView& view() const { return view_; }
    bool switchLayout() const { return view_.switchLayout; }
    QString title() const { return view_.title; }
    QString message() const { return view_.message; }
    QVariantList buttons() const;
    QVariantList sections() const;
    QString switchSentence() const { return view_.switchSentence; }
    QString switchNote() const { return view_.switchNote; }
    bool saving() const { return view_.saving; }
    int cancelChoice() const { return int(VarnelDispositionChoice::cancel); }

    // Reports `choice` through `chosen` unless the request is saving; true when it did.
    Q_INVOKABLE bool choose(int choice);
    // After the next frame, gives `node` the focus unless the request is saving by then.
    Q_INVOKABLE void focusAfterFirstFrame(varnel::vexa_kit::FocusNode* node);

    // Tests: the frames the focus waits for.
    void setFrameScheduler(vexa_kit::FrameScheduler* scheduler) { frames_.setFrameScheduler(scheduler); }

signals:
    void requestChanged();
    // A VarnelDispositionChoice.
    void chosen(int choice);

private:

    VarnelDispositionRequest request_;
    VarnelDispositionView view_;
    vexa_kit::KitFrameLink frames_{this};
};

} // namespace varnel::ui
