#pragma once
// The select's behaviour: the chosen value, the keyboard highlight among the enabled options, the
// type-ahead buffer and the popover controller it owns. A choice made inside the select stays until
// its owner passes a different `value`. Options come from QML as `{value, label, enabled}` objects
// (`enabled` true when left out); only enabled ones are listed and reached by the keys, so
// `highlighted` and `chosenIndex` count enabled options only.
//
// Clock, frame scheduler and announcer are the engine's services unless set (tests set them).

#include "base/clock.h"
#include "base/iso_time.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/semantics/screen_reader_announcer.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct SelectOption {
    QVariant value;
    QString label;
    bool enabled = true;
};

class SelectState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList options READ options WRITE setOptions NOTIFY optionsChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY rightToLeftChanged)
    Q_PROPERTY(QVariant selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(int highlighted READ highlighted NOTIFY highlightedChanged)
    // The label of the first option of any kind whose value is the chosen one; empty when none.
    Q_PROPERTY(QString shownLabel READ shownLabel NOTIFY selectedChanged)
    Q_PROPERTY(bool hasShownLabel READ hasShownLabel NOTIFY selectedChanged)
    // The enabled options' labels, in order: the panel's rows.
    Q_PROPERTY(QStringList enabledLabels READ enabledLabels NOTIFY optionsChanged)
    // The chosen option's index among the enabled ones, -1 when it is not one of them.
    Q_PROPERTY(int chosenIndex READ chosenIndex NOTIFY selectedChanged)
    Q_PROPERTY(varnel::vexa_kit::PopoverController* controller READ controller CONSTANT)
    // The trigger's input: its key presses reach the key table before the input sees them, as a text
    // input takes Home, End and the arrows itself.
    Q_PROPERTY(QQuickItem* keySource READ keySource WRITE setKeySource NOTIFY keySourceChanged)

public:
    explicit SelectState(QObject* parent = nullptr);
    ~SelectState() override;

    QVariantList options() const { return rawOptions_; }
    void setOptions(const QVariantList& options);
    QVariant value() const { return value_; }
    void setValue(const QVariant& value);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool rightToLeft() const { return rightToLeft_; }
    void setRightToLeft(bool rightToLeft);
    QVariant selected() const { return selected_; }
    int highlighted() const { return highlighted_; }
    QString shownLabel() const;
    bool hasShownLabel() const;
    QStringList enabledLabels() const;
    int chosenIndex() const;
    PopoverController* controller() const { return controller_; }
    QQuickItem* keySource() const { return keySource_; }
    void setKeySource(QQuickItem* source);

    void setClock(const varnel::Clock* clock) { clock_ = clock; }
    void setFrameScheduler(FrameScheduler* scheduler) { scheduler_ = scheduler; }
    void setAnnouncer(ScreenReaderAnnouncer* announcer) { announcer_ = announcer; }

    // A key-down or key-repeat on the trigger; true when the select used it.
    Q_INVOKABLE bool handleKey(int key, int modifiers, const QString& text);
    // A press on the row of the enabled option at `index`: chosen, the panel closes and the trigger
    // asks for the focus back.
    Q_INVOKABLE void choose(int index);
    // A tap on the trigger.
    Q_INVOKABLE void toggle();

signals:
    void optionsChanged();
    void valueChanged();
    void enabledChanged();
    void rightToLeftChanged();
    void selectedChanged();
    void highlightedChanged();
    // Every choice, with the option's value.
    void changed(const QVariant& value);
    void focusTriggerRequested();
    void keySourceChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<SelectOption> enabledOptions() const;
    void setSelected(const QVariant& value);
    void chooseClosed(int index);
    void highlight(int index);
    void move(int delta);
    void jump(int index);
    void typeAhead(QChar character);
    void handleControllerChange();
    const varnel::Clock& clock() const;
    FrameScheduler* frameScheduler() const;
    ScreenReaderAnnouncer& announcer() const;

    QVariantList rawOptions_;
    QList<SelectOption> options_;
    QVariant value_;
    QVariant selected_;
    bool enabled_ = true;
    bool rightToLeft_ = false;
    int highlighted_ = -1;
    QString buffer_;
    std::optional<varnel::Timestamp> lastKey_;
    PopoverController* controller_;
    const varnel::Clock* clock_ = nullptr;
    QPointer<FrameScheduler> scheduler_;
    ScreenReaderAnnouncer* announcer_ = nullptr;
    QPointer<QQuickItem> keySource_;
};

} // namespace varnel::vexa_kit
