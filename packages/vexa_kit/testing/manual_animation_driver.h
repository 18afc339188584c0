#pragma once
// Drives Qt Quick's own animations (transitions, NumberAnimation) by hand: while it is installed,
// their time moves only when a test calls `advance`, so a transition can be looked at frame by frame.
// Install it before the scene and keep it until the scene is gone.

#include <QAnimationDriver>
#include <QCoreApplication>

namespace varnel::vexa_kit {

class ManualAnimationDriver final : public QAnimationDriver {
public:
    ManualAnimationDriver()
    {
        // Let animations of an earlier scene finish leaving Qt's animation timer first: installed
        // while that timer still runs, the driver would inherit its clock and the first steps of
        // the next animation would depend on how long the earlier test took.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        install();
    }
    ~ManualAnimationDriver() override { uninstall(); }

    qint64 elapsed() const override { return elapsed_; }
    // Moves the animations' time on by `ms` and runs one step of every running animation.
    void advance(qint64 ms)
    {
        // Animations started since the last step join the timer only through queued calls; they
        // start at the time before this step.
        for (int i = 0; i < 2; ++i) {
            QCoreApplication::processEvents();
            QAnimationDriver::advance();
        }
        elapsed_ += ms;
        QAnimationDriver::advance();
    }

private:
    qint64 elapsed_ = 0;
};

} // namespace varnel::vexa_kit
