#pragma once
// The kit's one source of animation frames. Frame-driven rules (the theme cross-fade, and later the
// kit's other tickers) take one, so tests step frames by hand (testing/manual_frame_source.h).

#include <QObject>
#include <QTimer>

namespace varnel::vexa_kit {

class FrameSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // While at least one client wants frames, `frame` is emitted once per display frame.
    virtual void setActive(bool active) = 0;

signals:
    void frame();
};

// About 60 frames a second from a timer; the application's windows pace the real painting.
class TimerFrameSource final : public FrameSource {
    Q_OBJECT

public:
    explicit TimerFrameSource(QObject* parent = nullptr);
    void setActive(bool active) override;

private:
    QTimer timer_;
};

} // namespace varnel::vexa_kit
