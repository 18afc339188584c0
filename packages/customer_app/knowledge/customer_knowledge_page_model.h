#pragma once
// The state behind one app's knowledge page: the last knowledge received for the project, the text
// of the last failed load and a load generation. Loads, saves and publishes apply their answers
// only while the page is alive and the generation is the one they took; a dialog remembers the
// generation and knowledge it opened with, so that a save sends the version the person saw and is
// refused here when the page loaded again meanwhile. One dialog at a time.

#include "base/lifetime.h"
#include "customer_app/model/customer_knowledge.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <memory>
#include <optional>

namespace varnel::customer_app {

class CustomerClipboard;
class CustomerController;
class CustomerServerService;

// What the person is shown for a failure of a knowledge step.
QString customerKnowledgeFailureText(std::exception_ptr failure);

struct CustomerKnowledgeBadge {
    QString label;
    // "amber", "grey" or "green".
    QString tone;
    bool operator==(const CustomerKnowledgeBadge&) const = default;
};
CustomerKnowledgeBadge customerKnowledgeBadge(const CustomerKnowledgeDocument& document);

class CustomerKnowledgePageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY changed)
    // The account's controller, for its service.
    Q_PROPERTY(QObject* controller READ controllerObject WRITE setControllerObject NOTIFY changed)
    // The page, which dialogs and toasts are shown over; set by the view.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(int documentCount READ documentCount NOTIFY changed)
    // Records of "id", "title", "summary" (the line shown), "badge" and "tone".
    Q_PROPERTY(QVariantList documents READ documentValues NOTIFY changed)
    // The first outdated document's title, or empty.
    Q_PROPERTY(QString outdatedTitle READ outdatedTitle NOTIFY changed)
    Q_PROPERTY(QString publicUrl READ publicUrl NOTIFY changed)
    Q_PROPERTY(QString publicUrlLabel READ publicUrlLabelText NOTIFY changed)
    Q_PROPERTY(QString publishedLine READ publishedLine NOTIFY changed)

public:
    static const QString projectChangedCode;

    explicit CustomerKnowledgePageModel(QObject* parent = nullptr);
    ~CustomerKnowledgePageModel() override;

    const QString& projectId() const { return projectId_; }
    void setProjectId(const QString& projectId);
    QObject* controllerObject() const;
    void setControllerObject(QObject* controller);
    // For C++ owners and tests; none until one is given.
    void setService(CustomerServerService* service);
    void setClipboard(CustomerClipboard* clipboard) { clipboard_ = clipboard; }
    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);

    const std::optional<CustomerKnowledge>& knowledge() const { return knowledge_; }
    bool loaded() const { return knowledge_.has_value(); }
    bool loading() const { return loading_; }
    const QString& errorText() const { return errorText_; }
    int documentCount() const { return knowledge_ ? int(knowledge_->documents.size()) : 0; }
    QVariantList documentValues() const;
    QString outdatedTitle() const;
    QString publicUrl() const;
    QString publicUrlLabelText() const;
    QString publishedLine() const;
    quint64 loadGeneration() const { return generation_; }
    bool dialogOpen() const { return dialogOpen_; }

    QCoro::Task<void> load();
    // Each does nothing while a dialog is open or before any knowledge arrived.
    QCoro::Task<void> openDocument(QString documentId, bool review);
    QCoro::Task<void> reorganise();
    QCoro::Task<void> openPublish();
    QCoro::Task<void> copyAddress();

    Q_INVOKABLE void startLoad();
    Q_INVOKABLE void startOpenDocument(const QString& documentId);
    Q_INVOKABLE void startReorganise();
    Q_INVOKABLE void startPublish();
    Q_INVOKABLE void startCopy();

    // The dialogs' actions: refused with `knowledge_project_changed` once the generation moved on.
    QCoro::Task<void> save(quint64 generation, CustomerKnowledge seen, QString documentId, QString summary, QString content);
    QCoro::Task<void> publish(quint64 generation, CustomerKnowledge seen, QStringList documentIds);

signals:
    void changed();
    // The view shows it on the page's own toast layer; `tone` is "success" or "danger".
    void toast(const QString& tone, const QString& title, const QString& message);

private:
    QCoro::Task<void> applyAnswer(quint64 generation, QCoro::Task<CustomerKnowledge> call);
    // Shows `dialog` with the QML `file`, marking a dialog open until it closes.
    QCoro::Task<void> showDialog(std::unique_ptr<QObject> dialog, const char* file, const char* name);
    void restart();

    QString projectId_;
    QPointer<CustomerController> controller_;
    CustomerServerService* service_ = nullptr;
    CustomerClipboard* clipboard_;
    QPointer<QQuickItem> view_;
    std::optional<CustomerKnowledge> knowledge_;
    QString errorText_;
    quint64 generation_ = 0;
    bool loading_ = false;
    bool dialogOpen_ = false;
    bool shown_ = false;
    Lifetime lifetime_{QStringLiteral("the knowledge page")};
};

} // namespace varnel::customer_app
