#pragma once
// What the store-screen gallery and preview show for one project folder: the captures of one load,
// or that it is loading, failed or found none. A load runs once per (project, folder, reload
// counter); raising the counter drops the shown captures at once and loads again, and a result
// that an earlier load delivers late is dropped. Nothing is written and nothing outlives the view.

#include "projects_app/screens/project_screen_catalog.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::projects_app {

class ProjectScreensModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString projectDirectory READ projectDirectory WRITE setProjectDirectory NOTIFY inputsChanged)
    Q_PROPERTY(QString folder READ folder WRITE setFolder NOTIFY inputsChanged)
    // Where the viewer opens.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY inputsChanged)
    Q_PROPERTY(int reloadCounter READ reloadCounter NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY stateChanged)
    // One map per capture in file-name order: fileName, title, tablet, landscape, source (the image
    // URL), tooltip.
    Q_PROPERTY(QVariantList captures READ captures NOTIFY stateChanged)
    // The capture the preview shows: the first phone one, else the first; -1 without captures.
    Q_PROPERTY(int previewIndex READ previewIndex NOTIFY stateChanged)

public:
    explicit ProjectScreensModel(QObject* parent = nullptr);
    ~ProjectScreensModel() override;

    const QString& projectDirectory() const { return projectDirectory_; }
    void setProjectDirectory(const QString& directory);
    const QString& folder() const { return folder_; }
    void setFolder(const QString& folder);
    QQuickItem* context() const { return context_; }
    void setContext(QQuickItem* context);
    int reloadCounter() const { return reloadCounter_; }
    bool loading() const { return loading_; }
    bool failed() const { return failed_; }
    bool empty() const { return !loading_ && !failed_ && captures_.isEmpty(); }
    QVariantList captures() const;
    int previewIndex() const;
    const QList<ProjectScreenCapture>& loaded() const { return captures_; }

    // The grid's columns for the width: ⌊(W + 16) / 216⌋ within 1 to 5, and the tile width.
    Q_INVOKABLE static int columnsFor(qreal width);
    Q_INVOKABLE static qreal tileWidthFor(qreal width);

    Q_INVOKABLE void reload();
    // Shows the viewer for the capture; its "목록 새로고침" reloads once it closed.
    Q_INVOKABLE void open(int index);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void inputsChanged();
    void stateChanged();

private:
    QCoro::Task<void> load();
    QCoro::Task<void> view(int index);
    void clearCaptures();

    QString projectDirectory_;
    QString folder_;
    QPointer<QQuickItem> context_;
    bool complete_ = false;
    int reloadCounter_ = 0;
    quint64 generation_ = 0;
    bool loading_ = false;
    bool failed_ = false;
    QList<ProjectScreenCapture> captures_;
    QStringList sources_;
};

// The gallery's viewer: the capture's title and image, and whether to reload when it closed.
class ProjectScreenViewerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString source READ source CONSTANT)
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)

public:
    explicit ProjectScreenViewerModel(QObject* parent = nullptr) : QObject(parent) {}
    ProjectScreenViewerModel(QString title, QString source, QObject* parent = nullptr);
    const QString& title() const { return title_; }
    const QString& source() const { return source_; }
    // At most 800 wide.
    QVariant dialogStyle() const;
    // The zoom of the pan-and-zoom area kept within 0.25 to 8.
    Q_INVOKABLE static qreal clampZoom(qreal zoom) { return qBound(0.25, zoom, 8.0); }

private:
    QString title_;
    QString source_;
};

} // namespace varnel::projects_app
