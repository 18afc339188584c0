#pragma once
// The live page's place when a foldable frame shows its projected, partly folded pose: the frame
// draws the screen under a perspective transform, which a web view cannot take, so the surface
// hands the one live web view to the fold scope's holder, paints snapshots of it asked from the
// host every 90 ms, and forwards the pointer events it receives to the page. In every other pose it
// simply holds the live web view. The web view is moved, never recreated.

#include "core/contract/method_channel_router.h"
#include "run_app/preview/preview_page.h"

#include <QImage>
#include <QJsonObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {
class VarnelPreviewFoldScope;
}

namespace varnel::run_app {

class PreviewFoldWebSurface : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Gives the web view's id, the router and the page's scripts.
    Q_PROPERTY(varnel::run_app::PreviewPage* page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool projected READ projected WRITE setProjected NOTIFY projectedChanged)
    // The page's load count: nothing is captured before the first load.
    Q_PROPERTY(int revision READ revision WRITE setRevision NOTIFY revisionChanged)
    Q_PROPERTY(QQuickItem* browser READ browser WRITE setBrowser NOTIFY browserChanged)
    Q_PROPERTY(int captureRequests READ captureRequests NOTIFY captured)
    Q_PROPERTY(int snapshotDecodes READ snapshotDecodes NOTIFY captured)

public:
    explicit PreviewFoldWebSurface(QQuickItem* parent = nullptr);
    ~PreviewFoldWebSurface() override;

    PreviewPage* page() const { return page_; }
    void setPage(PreviewPage* page);
    bool projected() const { return projected_; }
    void setProjected(bool projected);
    int revision() const { return revision_; }
    void setRevision(int revision);
    QQuickItem* browser() const { return browser_; }
    void setBrowser(QQuickItem* browser);
    // Capturing while projected and loaded.
    bool active() const { return projected_ && revision_ > 0; }
    const QImage& snapshot() const { return snapshot_; }
    // How often a capture was asked, and how often an answer was decoded.
    int captureRequests() const { return captureRequests_; }
    int snapshotDecodes() const { return snapshotDecodes_; }

    void paint(QPainter* painter) override;

signals:
    void pageChanged();
    void projectedChanged();
    void revisionChanged();
    void browserChanged();
    void captured();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void arrange();
    void schedule();
    void startTimer(std::chrono::milliseconds delay);
    void stopTimer();
    core::MethodChannelRouter* router() const;
    int webViewId() const;
    void forward(const QString& type, QPointF position, int buttons, int id, double dx = 0, double dy = 0);
    static QCoro::Task<void> runTimer(QPointer<PreviewFoldWebSurface> surface, int generation, std::chrono::milliseconds delay);
    static QCoro::Task<void> capture(QPointer<PreviewFoldWebSurface> surface);
    static QCoro::Task<void> forwardPointer(QPointer<PreviewFoldWebSurface> surface, QJsonObject payload);

    QPointer<PreviewPage> page_;
    bool projected_ = false;
    int revision_ = 0;
    QPointer<QQuickItem> browser_;
    QPointer<ui::VarnelPreviewFoldScope> scope_;
    QImage snapshot_;
    QByteArray snapshotBytes_;
    bool capturing_ = false;
    bool pressed_ = false;
    bool timerPending_ = false;
    int timerGeneration_ = 0;
    int captureRequests_ = 0;
    int snapshotDecodes_ = 0;
};

} // namespace varnel::run_app
