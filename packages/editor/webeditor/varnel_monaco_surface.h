#pragma once
// The open documents of one editor group shown in one web-editor page, one page model per document,
// mirrored both ways with the document's line-editing controller. The document stays the source of
// truth: typing reaches it after 150 ms of quiet, outside changes go into the page by compare-and-apply,
// and when both sides changed to different texts neither is overwritten. Every page call goes through
// one work queue, so the calls of a surface never interleave.

#include "base/async.h"
#include "base/clock.h"
#include "editor/buffer/line_editing_controller.h"
#include "editor/buffer/varnel_editor_selection_snapshot.h"
#include "editor/view/varnel_gutter_diagnostic.h"
#include "editor/webeditor/varnel_monaco_call.h"
#include "editor/webeditor/varnel_monaco_edit_snapshot.h"
#include "editor/webeditor/varnel_monaco_history_handoff.h"
#include "editor/webeditor/varnel_monaco_page_controller.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::editor {

struct VarnelMonacoDocument {
    QString path;
    QString absolutePath;
    QPointer<LineEditingController> controller;
};

class VarnelMonacoSurface;

// The workbench's link to one surface; it keeps the surface and its flush.
class VarnelMonacoInteractionPort {
public:
    struct Functions {
        std::function<QCoro::Task<void>(QString)> flush;
    };
    virtual ~VarnelMonacoInteractionPort() = default;
    virtual void attach(VarnelMonacoSurface* surface, Functions functions) = 0;
    virtual void detach(VarnelMonacoSurface* surface) = 0;
};

struct VarnelMonacoSurfaceInputs {
    VarnelMonacoHistoryHandoff* historyHandoff = nullptr;
    std::optional<qint64> scope;
    VarnelMonacoInteractionPort* interactionController = nullptr;
    // Whether the shell gave the editor body's focus node (the active group only).
    bool hasFocusNode = false;
    // With a focus node: whether it or a view inside it holds the focus; the surface never takes focus
    // from elsewhere.
    std::function<bool()> focusNodeHoldsFocus;
    QList<VarnelMonacoDocument> documents;
    std::optional<QString> activePath;
    std::function<void(const QString&)> onSave;
    std::function<void()> onFocus;
    QHash<QString, QMap<int, VarnelGutterDiagnostic>> diagnostics;
};

class VarnelMonacoSurface : public VarnelMonacoHistorySource {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDebounce{150};
    // The options the page's editor is built with.
    static constexpr int kFontSize = 13;
    static constexpr int kTabSize = 2;
    static constexpr std::chrono::seconds kBootTimeout{20};

    explicit VarnelMonacoSurface(VarnelMonacoSurfaceInputs inputs, varnel::TimerSource& timers = varnel::RealTimerSource::instance(),
                                 QObject* parent = nullptr);
    ~VarnelMonacoSurface() override;

    // The page booted; the surface installs the bridge and opens every given document.
    QCoro::Task<void> onReady(VarnelMonacoPageController* controller);
    // The page could not boot (or its boot timed out).
    void onError(const QString& error);
    void setInputs(VarnelMonacoSurfaceInputs inputs);
    // The given focus node gained focus: native focus moves into the page when it shows a document.
    void onFocusNodeGained();
    void dispose();

    QCoro::Task<void> flush(QString path);
    QCoro::Task<bool> navigate(QString path, int line, int column, std::function<bool()> isCurrent = {});
    QCoro::Task<std::shared_ptr<VarnelMonacoEditSnapshot>> captureEditSnapshot(QString path);
    QCoro::Task<std::optional<VarnelEditorSelectionSnapshot>> captureSelection(QString path);
    QCoro::Task<VarnelMonacoPageController*> waitForReadiness();
    QCoro::Task<std::optional<VarnelMonacoHistory>> exportHistory(QString path) override;

    // The surface's box on screen; a press outside every live surface's box hands focus back to App.
    void setArea(QQuickItem* area) { area_ = area; }
    bool contains(QPointF globalPosition) const;
    // False without a page.
    bool releasePageFocus();

    bool isMounted() const { return mounted_; }
    std::optional<QString> shownPath() const { return shownPath_; }
    // Every live surface, in the order they started.
    static const QList<VarnelMonacoSurface*>& live();

    // The page's model URI of an absolute path.
    static QString modelUri(const QString& absolutePath);

private:
    struct Mirror;
    struct Transaction;
    class EditSnapshot;
    friend class EditSnapshot;

    template <class T>
    QCoro::Task<T> enqueue(std::function<QCoro::Task<T>()> task);
    QCoro::Task<void> sync();
    QCoro::Task<std::pair<QString, qint64>> readSnapshot(const Mirror& mirror);
    QCoro::Task<QVariant> evaluate(QString expression);
    // Not a coroutine: the call's text is built outside any awaited expression.
    QCoro::Task<QVariant> callPage(const QString& name, const QList<VarnelMonacoArgument>& args);
    QCoro::Task<void> installBridge();
    void onMonacoChanged(const QString& uri);
    QCoro::Task<void> pull(std::shared_ptr<Mirror> mirror);
    void onControllerChanged(std::shared_ptr<Mirror> mirror);
    QCoro::Task<void> applyText(std::shared_ptr<Mirror> mirror, QString text);
    bool owns(const Mirror& mirror) const;
    bool isShown(const QString& path) const;
    QCoro::Task<void> reveal(QString path, LineSelection selection, std::function<bool()> isCurrent);
    QCoro::Task<void> applyMarkers(std::shared_ptr<Mirror> mirror);
    QCoro::Task<void> focusShown(QString path, std::function<bool()> isCurrent, bool userInitiated);
    void saveShown();
    void closeMirror(Mirror& mirror);
    void closeAllMirrors();
    void restartDebounce(std::shared_ptr<Mirror> mirror);
    void cancelDebounce(Mirror& mirror);
    void onPageReloaded();
    QCoro::Task<void> importHistory(std::shared_ptr<Mirror> mirror, VarnelMonacoHistory history);
    std::shared_ptr<Mirror> mirrorOf(const QString& path) const;
    const VarnelMonacoDocument* documentOf(const QString& path) const;
    QCoro::Task<bool> readyValue();
    void log(const QString& prefix, const QString& error) const;

    // Transactions (commit, compensation, release) over one mirror.
    QCoro::Task<std::optional<qint64>> commitTransaction(std::shared_ptr<Mirror> mirror, std::shared_ptr<Transaction> transaction,
                                                         qint64 capturedVersion, std::function<bool()> test);
    void decodeRecord(Transaction& transaction, const QVariant& value) const;
    QCoro::Task<void> recoverOutcome(std::shared_ptr<Mirror> mirror, std::shared_ptr<Transaction> transaction);
    QCoro::Task<void> compensateTransaction(std::shared_ptr<Mirror> mirror, std::shared_ptr<Transaction> transaction);
    void releaseTransaction(std::shared_ptr<Mirror> mirror, std::shared_ptr<Transaction> transaction);

    VarnelMonacoSurfaceInputs inputs_;
    varnel::TimerSource* timers_;
    QPointer<VarnelMonacoPageController> page_;
    QPointer<QQuickItem> area_;
    QList<std::shared_ptr<Mirror>> mirrors_;
    std::optional<QString> shownPath_;
    QList<QMetaObject::Connection> subscriptions_;
    varnel::SerialQueue queue_{QStringLiteral("the web editor surface")};
    varnel::Completer<bool> ready_;
    varnel::Generation generation_;
    bool mounted_ = true;
    varnel::Lifetime lifetime_{QStringLiteral("the web editor surface")};
};

} // namespace varnel::editor
