#pragma once
// The rules of the preview's header row: when it folds into its compact form, which controls sit in
// the header and which in the options panel, the run status with its tone, and the page address.
// The options panel stays open or closed across rebuilds, device changes and reloads until the
// options button is pressed; turning compact with the panel closed asks, after the frame, for the
// theme popovers to close.

#include "runner/preview/preview_run_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {
class FrameScheduler;
}

namespace varnel::run_app {

// "실행 실패" …; the tone is a badge tone name: "destructive", "success", "info" or "neutral".
QString previewStatusText(const runner::PreviewRunState& state);
QString previewStatusTone(const runner::PreviewRunState& state);
// Host and port of a showing page; else nothing when compact and the status text otherwise.
QString previewAddressText(const runner::PreviewRunState& state, bool compact);

class PreviewToolbarLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool compact READ compact NOTIFY layoutChanged)
    // The device actions sit in the header from 600 wide, else in the options panel.
    Q_PROPERTY(bool actionsInHeader READ actionsInHeader NOTIFY layoutChanged)
    Q_PROPERTY(double optionMaxWidth READ optionMaxWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool optionsOpen READ optionsOpen NOTIFY optionsOpenChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY runStateChanged)
    Q_PROPERTY(QString statusTone READ statusTone NOTIFY runStateChanged)
    Q_PROPERTY(QString address READ address NOTIFY runStateChanged)

public:
    explicit PreviewToolbarLayout(QObject* parent = nullptr);

    double width() const { return width_; }
    void setWidth(double width);
    bool compact() const { return compact_.value_or(false); }
    bool actionsInHeader() const { return width_ >= 600; }
    double optionMaxWidth() const { return width_ - 28; }
    bool optionsOpen() const { return optionsOpen_; }

    const runner::PreviewRunState& runState() const { return runState_; }
    void setRunState(const runner::PreviewRunState& state);
    QString statusText() const { return previewStatusText(runState_); }
    QString statusTone() const { return previewStatusTone(runState_); }
    QString address() const { return previewAddressText(runState_, compact()); }

    // Not owned; null takes the engine's services.
    void setFrameScheduler(vexa_kit::FrameScheduler* scheduler) { scheduler_ = scheduler; }

    // Closes the theme popovers and opens or closes the options panel.
    Q_INVOKABLE void pressOptions();

signals:
    void layoutChanged();
    void optionsOpenChanged();
    void runStateChanged();
    // The owner closes both theme popovers.
    void closePopovers();

private:
    vexa_kit::FrameScheduler* scheduler() const;

    double width_ = 0;
    // None until the first layout.
    std::optional<bool> compact_;
    bool optionsOpen_ = false;
    runner::PreviewRunState runState_ = runner::PreviewIdle{};
    vexa_kit::FrameScheduler* scheduler_ = nullptr;
};

} // namespace varnel::run_app
