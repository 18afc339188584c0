#pragma once
// The environment page's state for one project folder: its store, the selected environment, the
// loaded document, the read or import error, the busy flag and the generation that keeps late
// results of an overtaken load (or of the previous folder) out of the view. Import and edit run
// only on a loaded document while nothing else runs; the edit dialog blocks the page by itself.

#include "projects_app/environment/project_environment_editor_model.h"
#include "projects_app/environment/project_environment_store.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <memory>

namespace varnel::projects_app {

// Asks for one file to import; `acceptLabel` is the confirm button's text. None: cancelled.
using EnvironmentFilePicker = std::function<QCoro::Task<std::optional<QString>>(QString acceptLabel)>;
// Whether to merge `values` into `fileName`.
using EnvironmentImportQuestion =
    std::function<QCoro::Task<bool>(QQuickItem* context, QString fileName, EnvironmentValues values)>;
// Shows the variable editor and completes when it closed.
struct EnvironmentEditorRequest {
    std::optional<QString> name;
    QString value;
    QString fileName;
    EnvironmentVariableSave save;
};
using EnvironmentEditorPresenter = std::function<QCoro::Task<void>(QQuickItem* context, EnvironmentEditorRequest request)>;

// The confirmation's body: the target, the count and the first 20 names.
QString environmentImportQuestionText(const QString& fileName, const EnvironmentValues& values);

class ProjectEnvironmentPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString folder READ folder WRITE setFolder NOTIFY changed)
    // Where the dialogs open.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY changed)
    Q_PROPERTY(int environment READ environmentIndex NOTIFY changed)
    Q_PROPERTY(QStringList environmentLabels READ environmentLabels CONSTANT)
    Q_PROPERTY(QStringList environmentKeys READ environmentKeys CONSTANT)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // One map per variable in file order: name, value (as shown), date.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    static inline const QString readFailure = QStringLiteral("환경 파일을 읽지 못했어요. 파일 형식과 접근 권한을 확인해 주세요.");
    static inline const QString importFailure =
        QStringLiteral("가져오지 못했어요. 파일 형식을 확인하고 새로고침한 뒤 다시 시도해 주세요.");
    static inline const QString projectChanged = QStringLiteral("프로젝트가 바뀌었어요.");
    static inline const QString nameTaken = QStringLiteral("같은 이름의 변수가 있어요.");

    explicit ProjectEnvironmentPageModel(QObject* parent = nullptr);
    ~ProjectEnvironmentPageModel() override;

    // The picker must outlive the model; without one an import ends as if cancelled. The question
    // and the editor default to the package's dialogs.
    void setPicker(EnvironmentFilePicker picker) { picker_ = std::move(picker); }
    void setImportQuestion(EnvironmentImportQuestion question) { askImport_ = std::move(question); }
    void setEditorPresenter(EnvironmentEditorPresenter presenter) { presentEditor_ = std::move(presenter); }
    // Changes how the store reaches the disk; takes effect with the next folder.
    void setWriterFactory(EnvironmentWriterFactory factory) { writerFactory_ = std::move(factory); }

    const QString& folder() const { return folder_; }
    // Another folder: a new store, the development file, a new load.
    void setFolder(const QString& folder);
    QQuickItem* context() const { return context_; }
    void setContext(QQuickItem* context);
    ProjectEnvironment environment() const { return environment_; }
    int environmentIndex() const { return int(environment_); }
    QStringList environmentLabels() const;
    QStringList environmentKeys() const;
    QString fileName() const { return fileNameOf(environment_); }
    bool busy() const { return busy_; }
    const QString& error() const { return error_; }
    bool loaded() const { return document_.has_value(); }
    const std::optional<ProjectEnvironmentDocument>& document() const { return document_; }
    QVariantList rows() const;

    QCoro::Task<void> loadAction();
    QCoro::Task<void> importAction();
    QCoro::Task<void> editAction(std::optional<QString> name);

    Q_INVOKABLE void select(int index);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void importFile();
    Q_INVOKABLE void edit(const QString& name);
    Q_INVOKABLE void add();
    // Whether a row of `width` shows name, value and date in one line.
    Q_INVOKABLE bool oneLine(qreal width) const { return width >= 650; }

signals:
    void changed();

private:
    static QCoro::Task<void> saveVariable(QPointer<ProjectEnvironmentPageModel> self, std::shared_ptr<ProjectEnvironmentStore> store,
                                          ProjectEnvironmentDocument document, quint64 generation, bool adding, QString name,
                                          std::optional<QString> value);
    bool current(quint64 generation) const { return generation_ == generation; }

    QString folder_;
    QPointer<QQuickItem> context_;
    std::shared_ptr<ProjectEnvironmentStore> store_;
    EnvironmentWriterFactory writerFactory_;
    ProjectEnvironment environment_ = ProjectEnvironment::development;
    std::optional<ProjectEnvironmentDocument> document_;
    QString error_;
    bool busy_ = false;
    quint64 generation_ = 0;
    EnvironmentFilePicker picker_;
    EnvironmentImportQuestion askImport_;
    EnvironmentEditorPresenter presentEditor_;
};

// The page for `folder` under `parent` (a view of the package's module), its imports picked by
// `picker`; null without an engine.
QQuickItem* createProjectEnvironmentPage(QQuickItem* parent, const QString& folder, EnvironmentFilePicker picker);

} // namespace varnel::projects_app
