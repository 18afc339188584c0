#pragma once
// The page controller over a real web view: the editor page from the web editor's own scheme, its
// events over a web channel, every other call an evaluation of one expression. The surface gets it
// through `ready` once the page booted, or an error when the boot failed or took longer than 20 s.

#include "base/clock.h"
#include "editor/webeditor/varnel_monaco_page_controller.h"

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <functional>

namespace varnel::editor {

class VarnelMonacoWebPage final : public VarnelMonacoPageController {
    Q_OBJECT
public:
    // Builds the web view inside `parent` (filling it) with the surface's editor options.
    VarnelMonacoWebPage(QQmlEngine& engine, QQuickItem* parent, varnel::TimerSource& timers = varnel::RealTimerSource::instance());
    ~VarnelMonacoWebPage() override;

    QQuickItem* view() const { return view_; }

    QCoro::Task<QVariant> evaluate(QString expression) override;
    QCoro::Task<QString> openDocument(QString language, QString text, QString uri) override;
    QCoro::Task<void> activate(QString model) override;
    QCoro::Task<void> close(QString model) override;
    QCoro::Task<void> setMarkers(QString model, QList<VarnelMonacoMarker> markers) override;
    QCoro::Task<void> setSelection(int startLine, int startColumn, int endLine, int endColumn) override;
    QCoro::Task<void> registerAction(QString id, QString label, std::function<void()> run) override;
    QCoro::Task<void> requestFocus(bool userInitiated) override;
    QCoro::Task<bool> hasFocus() override;
    void releaseFocus() override;

    // The page's web channel object calls these.
    Q_INVOKABLE void booted();
    Q_INVOKABLE void bootFailed(const QString& message);
    Q_INVOKABLE void contentChangedInPage(const QString& uri) { emit contentChanged(uri); }
    Q_INVOKABLE void focusChangedInPage(bool gained) { emit focusChanged(gained); }
    Q_INVOKABLE void action(const QString& id);
    Q_INVOKABLE void evaluated(int ticket, const QVariant& result);

signals:
    void ready(varnel::editor::VarnelMonacoPageController* controller);
    void error(const QString& message);

private:
    QCoro::Task<QVariant> page(QString expression);
    QCoro::Task<void> start();

    QPointer<QQuickItem> view_;
    QHash<int, varnel::Completer<QVariant>> pending_;
    int nextTicket_ = 0;
    QHash<QString, std::function<void()>> actions_;
    QList<std::pair<QString, QString>> actionLabels_;
    bool started_ = false;
    bool failed_ = false;
    varnel::Lifetime lifetime_{QStringLiteral("the web editor page")};
};

} // namespace varnel::editor
