#pragma once
// The live page of a preview web view, for its lifetime: the one web view, the failure text, the
// retry count and the load count. It loads the address on every change of address, reload token or
// retry count, and after every completed load talks to the page: the theme, the safe area, the
// measurement guides, the background colour and the page zoom, each from the scopes above it. Its
// notices (loaded, recovery, background) travel up the item tree.
//
// The QML view hands the web view in and runs the scripts this asks for (evaluateRequested), and
// reports the web view's loads and navigation requests back.

#include "base/clock.h"
#include "base/completer.h"
#include "core/contract/method_channel_router.h"
#include "run_app/preview/preview_evaluate.h"
#include "vexa_core/theme/core_theme_data.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::ui {
class VarnelPreviewViewport;
class VarnelPreviewFoldScope;
class VarnelPreviewGuideScope;
} // namespace varnel::ui

namespace varnel::run_app {

class PreviewPage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(int reloadToken READ reloadToken WRITE setReloadToken NOTIFY reloadTokenChanged)
    Q_PROPERTY(QQuickItem* webView READ webView WRITE setWebView NOTIFY webViewChanged)
    Q_PROPERTY(int webViewId READ webViewId NOTIFY webViewChanged)
    Q_PROPERTY(int loadCount READ loadCount NOTIFY loadCountChanged)
    Q_PROPERTY(int retryCount READ retryCount NOTIFY retryCountChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY failureChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failureChanged)
    Q_PROPERTY(bool projected READ projected NOTIFY projectedChanged)
    Q_PROPERTY(double pageZoom READ pageZoom NOTIFY layoutChanged)
    // A page the hosted service serves: it stays on its origin, and nothing it asks for opens outside.
    Q_PROPERTY(bool confined READ confined WRITE setConfined NOTIFY confinedChanged)

public:
    explicit PreviewPage(QQuickItem* parent = nullptr);
    ~PreviewPage() override;

    QString url() const { return url_; }
    void setUrl(const QString& url);
    int reloadToken() const { return reloadToken_; }
    void setReloadToken(int token);
    QQuickItem* webView() const { return webView_; }
    void setWebView(QQuickItem* webView);
    // The web view's id in PreviewWebViewRegistry; 0 before it is handed in.
    int webViewId() const { return webViewId_; }
    int loadCount() const { return loadCount_; }
    int retryCount() const { return retryCount_; }
    QString failureText() const { return failureText_.value_or(QString()); }
    bool failed() const { return failureText_.has_value(); }
    bool projected() const { return projected_; }
    double pageZoom() const { return pageZoom_; }
    bool confined() const { return confined_; }
    void setConfined(bool confined);
    const std::optional<double>& logicalWidth() const { return logicalWidth_; }

    void setTheme(std::optional<vexa_core::CoreThemeData> theme);
    void setOnThemeConnected(std::function<void(bool)> callback);
    // The router of the page zoom and the fold surface; default: previewHostRouter().
    void setRouter(core::MethodChannelRouter* router);
    core::MethodChannelRouter* router() const { return router_; }
    // Opens an address outside the page's origin; default: the desktop's browser.
    void setExternalOpener(std::function<void(const QUrl&)> opener);

    // Runs `script` in the page.
    QCoro::Task<QVariant> evaluate(QString script);
    PreviewEvaluate evaluator();

    // The failure view's button: loads again.
    Q_INVOKABLE void retry();
    // From the web view.
    Q_INVOKABLE void loadSucceeded();
    Q_INVOKABLE void loadFailed(const QString& description, int errorCode);
    Q_INVOKABLE void evaluated(int ticket, const QVariant& result);
    // Whether the main frame may go to `target`; one it may not is opened outside or dropped.
    Q_INVOKABLE bool allowNavigation(const QUrl& target);
    Q_INVOKABLE void openNewWindow(const QUrl& target);

signals:
    void urlChanged();
    void reloadTokenChanged();
    void webViewChanged();
    void loadCountChanged();
    void retryCountChanged();
    void failureChanged();
    void projectedChanged();
    void layoutChanged();
    void confinedChanged();
    // The view loads `url` (again when it shows it already).
    void loadRequested(const QUrl& url);
    // The view runs `script` and hands its value to evaluated(ticket, …).
    void evaluateRequested(int ticket, const QString& script);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct ZoomValue {
        double zoom = 1.0;
        std::optional<double> width;
        int loadCount = 0;
        bool operator==(const ZoomValue&) const = default;
    };

    void load();
    void setFailure(std::optional<QString> text);
    void findScopes();
    void afterFrame(std::function<void()> work);
    varnel::TimerSource& timers() const;
    void settlePending();

    void synchronizeTheme();
    void applySafeArea();
    void applyMeasurements();
    void guidesCallbackChanged();
    void sampleBackground();
    void updateZoom();
    void announceRecovery();
    void updateProjected();
    static QCoro::Task<void> runBackground(QPointer<PreviewPage> page, int run, PreviewEvaluate evaluate, varnel::TimerSource* timers);
    static QCoro::Task<void> runMeasurements(QPointer<PreviewPage> page, int run, PreviewEvaluate evaluate, QString script,
                                             std::function<void(bool)> callback);

    QString url_;
    int reloadToken_ = 0;
    int retryCount_ = 0;
    int loadCount_ = 0;
    std::optional<QString> failureText_;
    QPointer<QQuickItem> webView_;
    int webViewId_ = 0;
    bool complete_ = false;
    int loadGeneration_ = 0;

    std::optional<vexa_core::CoreThemeData> theme_;
    std::function<void(bool)> onThemeConnected_;
    std::function<void()> cancelTheme_;
    core::MethodChannelRouter* router_;
    std::function<void(const QUrl&)> opener_;
    bool confined_ = false;

    int nextTicket_ = 0;
    QHash<int, varnel::Completer<QVariant>> pending_;

    QPointer<ui::VarnelPreviewViewport> viewport_;
    QPointer<ui::VarnelPreviewFoldScope> foldScope_;
    QPointer<ui::VarnelPreviewGuideScope> guideScope_;
    QList<QMetaObject::Connection> scopeConnections_;
    bool projected_ = false;

    std::function<void(bool)> guidesCallback_;
    int guidesCallbackRevision_ = -1;
    int guidesRun_ = 0;

    int backgroundRun_ = 0;
    double pageZoom_ = 1.0;
    std::optional<double> logicalWidth_;
    ZoomValue zoomSent_;
    int recoveryRun_ = 0;
    std::optional<std::pair<QString, bool>> recoveryAnnounced_;
};

} // namespace varnel::run_app
