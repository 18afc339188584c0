#pragma once
// The state of the read-only source view (qml/CustomerSourceView.qml): the files of one revision
// of an app, fetched from the hosted service, the open file on a read-only code surface it owns and
// places into the view's `surfaceSlot`, and the selected lines with the band and bar that mark them.
// A newer load wins over an older one; a result that comes after the state went away changes
// nothing. The band and the bar follow the selection and the scrolling at most once a frame. While
// the surface has the focus, Backspace and Delete never get past the window.

#include "customer_app/data/customer_server_service.h"
#include "customer_app/source/customer_source_selection.h"
#include "editor/view/varnel_code_controller.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/surface_corners.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::editor {
class VarnelCodeView;
}

namespace varnel::vexa_kit {
class FrameScheduler;
}

namespace varnel::customer_app {

class CustomerSourceViewState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The hosted-service client: a CustomerServerService* in a QVariant (customerSourceService), or
    // the CustomerController whose client it is; anything else is none, and the load fails.
    Q_PROPERTY(QVariant service READ serviceValue WRITE setServiceValue NOTIFY inputsChanged)
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY inputsChanged)
    Q_PROPERTY(QString revisionId READ revisionId WRITE setRevisionId NOTIFY inputsChanged)
    // The item the code surface fills.
    Q_PROPERTY(QQuickItem* surfaceSlot READ surfaceSlot WRITE setSurfaceSlot NOTIFY surfaceSlotChanged)
    // "failed", "loading", "empty" or "files".
    Q_PROPERTY(QString body READ body NOTIFY changed)
    // The tree's nodes, a TreeNodeList.
    Q_PROPERTY(QVariant nodes READ nodes NOTIFY changed)
    // Undefined while no file is open.
    Q_PROPERTY(QVariant currentPath READ currentPathValue NOTIFY changed)
    Q_PROPERTY(QString currentName READ currentName NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionShown)
    Q_PROPERTY(QString selectionText READ selectionText NOTIFY selectionShown)
    Q_PROPERTY(double bandTop READ bandTop NOTIFY selectionShown)
    Q_PROPERTY(double bandHeight READ bandHeight NOTIFY selectionShown)
    Q_PROPERTY(double barX READ barX NOTIFY selectionShown)
    Q_PROPERTY(double barY READ barY NOTIFY selectionShown)
    // The bar's raised look: its cast and its corners.
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList barShadows READ barShadows CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners barCorners READ barCorners CONSTANT)

public:
    explicit CustomerSourceViewState(QObject* parent = nullptr);
    ~CustomerSourceViewState() override;

    void classBegin() override {}
    void componentComplete() override;

    QVariant serviceValue() const { return serviceValue_; }
    void setServiceValue(const QVariant& value);
    CustomerServerService* service() const { return service_; }
    QString projectId() const { return projectId_; }
    void setProjectId(const QString& id);
    QString revisionId() const { return revisionId_; }
    void setRevisionId(const QString& id);
    QQuickItem* surfaceSlot() const { return slot_; }
    void setSurfaceSlot(QQuickItem* slot);

    QString body() const;
    QVariant nodes() const { return nodes_; }
    const std::optional<QString>& currentPath() const { return currentPath_; }
    QVariant currentPathValue() const { return currentPath_ ? QVariant(*currentPath_) : QVariant(); }
    QString currentName() const;
    const std::optional<QMap<QString, QString>>& files() const { return files_; }
    bool failed() const { return failed_; }
    const std::optional<CustomerSourceLines>& selectedLines() const { return shownLines_; }
    bool hasSelection() const { return shownLines_.has_value(); }
    QString selectionText() const;
    double bandTop() const { return band_.top; }
    double bandHeight() const { return band_.height; }
    double barX() const { return bar_.x(); }
    double barY() const { return bar_.y(); }

    static vexa_kit::BoxShadowList barShadows();
    static vexa_kit::SurfaceCorners barCorners();
    // The code face at `size` px, regular: the file tab's name.
    Q_INVOKABLE static QFont monoFont(qreal size);

    editor::VarnelCodeController& controller() { return controller_; }
    editor::VarnelCodeView* surface() const { return surface_; }
    // Not owned; must outlive the state. Default: the engine's services; none: every refresh at once.
    void setFrameScheduler(vexa_kit::FrameScheduler* scheduler);

    // Starts a load; the newest one started is the one that shows.
    Q_INVOKABLE void load();
    // Opens a file of the list; folders, unknown paths and the open file are ignored.
    Q_INVOKABLE void open(const QString& path);
    Q_INVOKABLE void close();
    // Hands the selected lines on (asked, lineRequested); nothing while none are selected.
    Q_INVOKABLE void ask();
    // Gives the kit tree's style (its `treeStyle`) the view's rows.
    Q_INVOKABLE void styleTree(QObject* kitStyle) const;
    // What a load's success does: the files shown, the first path in code-unit order open.
    void showFiles(QMap<QString, QString> files);

signals:
    void inputsChanged();
    void surfaceSlotChanged();
    void changed();
    void selectionShown();
    void asked(const QString& path, int first, int last);
    // The composer line of the ask (customerSourceLineRequest).
    void lineRequested(const QString& line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> runLoad(quint64 generation);
    void inputChanged();
    void showText(const QString& path);
    void onControllerChanged();
    void queueSelectionRefresh();
    void refreshSelection();
    void watchWindow(QQuickWindow* window);
    void fitSurface();
    vexa_kit::FrameScheduler* scheduler() const;

    QVariant serviceValue_;
    CustomerServerService* service_ = nullptr;
    QString projectId_;
    QString revisionId_;
    bool complete_ = false;
    bool reloadQueued_ = false;
    std::optional<QMap<QString, QString>> files_;
    // Made once per list of files, so the tree keeps its rows while a file opens or closes.
    QVariant nodes_;
    std::optional<QString> currentPath_;
    bool failed_ = false;
    quint64 generation_ = 0;
    editor::VarnelCodeController controller_;
    std::optional<editor::VarnelCodeSelection> lastSelection_;
    bool refreshQueued_ = false;
    std::optional<CustomerSourceLines> shownLines_;
    CustomerSourceBand band_;
    QPointF bar_;
    QFont measureFont_;
    QPointer<QQuickItem> slot_;
    editor::VarnelCodeView* surface_ = nullptr;
    QPointer<QQuickWindow> window_;
    QPointer<vexa_kit::FrameScheduler> scheduler_;
    bool schedulerSet_ = false;
};

// A client for the state's `service`; the metatype needs the whole class, hence the include.
QVariant customerSourceService(CustomerServerService* service);

} // namespace varnel::customer_app

Q_DECLARE_METATYPE(varnel::customer_app::CustomerServerService*)
