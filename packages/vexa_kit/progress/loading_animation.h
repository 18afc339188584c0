#pragma once
// An endless loop for the kit's activity indicators: `progress` runs from 0 to 1 over `period`
// milliseconds and starts again from 0, one step per frame of the kit's frame scheduler, timed by
// its clock. Only a period of another length restarts it; a zero period stops it at 0.

#include "base/clock.h"
#include "vexa_kit/animation/frame_scheduler.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace varnel::vexa_kit {

class LoadingAnimation : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int period READ period WRITE setPeriod NOTIFY periodChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool running READ running NOTIFY periodChanged)

public:
    explicit LoadingAnimation(QObject* parent = nullptr);
    ~LoadingAnimation() override;

    int period() const { return period_; }
    void setPeriod(int milliseconds);
    double progress() const { return progress_; }
    bool running() const { return ticker_.isActive(); }

    // Not owned; must outlive the loop. Defaults: the engine's services.
    void setFrameScheduler(FrameScheduler* scheduler);
    void setClock(const varnel::Clock* clock);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void periodChanged();
    void progressChanged();

private:
    void configure();
    void onFrame();
    void setProgress(double progress);
    QObject* serviceAnchor() const;
    FrameScheduler* scheduler();
    const varnel::Clock& clock();

    int period_ = 0;
    double progress_ = 0;
    bool complete_ = false;
    varnel::Timestamp start_{};
    FrameTicker ticker_;
    QPointer<FrameScheduler> scheduler_;
    std::unique_ptr<FrameScheduler> ownScheduler_;
    const varnel::Clock* clock_ = nullptr;
};

} // namespace varnel::vexa_kit
