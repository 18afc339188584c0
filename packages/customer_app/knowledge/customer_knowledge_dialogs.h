#pragma once
// The knowledge page's two dialogs: one document's summary and content, and the choice of documents
// to publish. Each runs its page's action once at a time, stays open with the failure's text when it
// fails, and closes itself on success; neither can be closed while its action runs.

#include "customer_app/model/customer_knowledge.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::customer_app {

class CustomerKnowledgeDialogBase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the knowledge page")
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The dialog's content, which the route is found from; set by the view.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY changed)

public:
    using QObject::QObject;

    bool running() const { return running_; }
    const QString& errorText() const { return errorText_; }
    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);
    Q_INVOKABLE void close();

signals:
    void changed();

protected:
    // Runs `action` unless one runs already; closes on success, keeps the failure's text otherwise.
    QCoro::Task<void> run(std::function<QCoro::Task<void>()> action);

private:
    void setRunning(bool running);

    bool running_ = false;
    QString errorText_;
    QPointer<QQuickItem> view_;
    bool closed_ = false;
};

class CustomerKnowledgeDocumentDialogModel : public CustomerKnowledgeDialogBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the knowledge page")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString note READ note CONSTANT)
    Q_PROPERTY(bool review READ review CONSTANT)
    Q_PROPERTY(QString summary READ summary CONSTANT)
    Q_PROPERTY(QString content READ content CONSTANT)

public:
    using SaveAction = std::function<QCoro::Task<void>(QString summary, QString content)>;

    CustomerKnowledgeDocumentDialogModel(CustomerKnowledgeDocument document, bool review, SaveAction save, QObject* parent = nullptr);

    QString title() const { return document_.title; }
    QString note() const;
    bool review() const { return review_; }
    QString summary() const { return document_.summary; }
    QString content() const { return document_.content; }

    // As typed, not trimmed.
    QCoro::Task<void> save(QString summary, QString content);
    Q_INVOKABLE void startSave(const QString& summary, const QString& content);

private:
    CustomerKnowledgeDocument document_;
    bool review_;
    SaveAction save_;
};

class CustomerKnowledgePublishDialogModel : public CustomerKnowledgeDialogBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the knowledge page")
    Q_PROPERTY(QString address READ address CONSTANT)
    // Records of "id", "title", "note", "selected" and "inert".
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY changed)
    Q_PROPERTY(bool selection READ hasSelection NOTIFY changed)

public:
    using PublishAction = std::function<QCoro::Task<void>(QStringList documentIds)>;

    CustomerKnowledgePublishDialogModel(CustomerKnowledge knowledge, PublishAction publish, QObject* parent = nullptr);

    QString address() const;
    QVariantList rows() const;
    QString confirmLabel() const;
    bool hasSelection() const { return !selected_.isEmpty(); }
    // In the service's order.
    QStringList selectedIds() const;
    bool inert(const CustomerKnowledgeDocument& document) const;

    // A tap on the row flips it, the check box sets it; an inert row ignores both.
    Q_INVOKABLE void flip(const QString& documentId);
    Q_INVOKABLE void setSelected(const QString& documentId, bool selected);
    QCoro::Task<void> confirm();
    Q_INVOKABLE void startConfirm();

private:
    CustomerKnowledge knowledge_;
    QSet<QString> selected_;
    PublishAction publish_;
};

} // namespace varnel::customer_app
