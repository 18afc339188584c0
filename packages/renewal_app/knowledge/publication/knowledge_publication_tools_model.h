#pragma once
// The knowledge page's publishing tools: the "게시" button, the dialog in which documents are chosen,
// the service's masked draft is read and confirmed and the bundle is published or withdrawn, and the
// notice of the last outcome. One controller per port, document list and project name; any change
// of these disposes it and binds a fresh one, whose first load is posted.

#include "renewal_app/knowledge/documents/knowledge_document.h"
#include "renewal_app/knowledge/publication/knowledge_publication_controller.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace varnel::renewal_app {

class KnowledgePublicationToolsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool bound READ bound NOTIFY changed)
    Q_PROPERTY(QString openLabel READ openLabel NOTIFY changed)
    Q_PROPERTY(bool openEnabled READ openEnabled NOTIFY changed)
    Q_PROPERTY(bool dialogOpen READ dialogOpen NOTIFY changed)
    Q_PROPERTY(bool reviewing READ reviewing NOTIFY changed)
    Q_PROPERTY(bool confirmingRevoke READ confirmingRevoke NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString dialogTitle READ dialogTitle NOTIFY changed)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY changed)
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)
    Q_PROPERTY(QString address READ address NOTIFY changed)
    // The read-only address field's text, kept to the address without its scheme.
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* addressController READ addressController CONSTANT)
    Q_PROPERTY(QVariantList documents READ documents NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool canRevoke READ canRevoke NOTIFY changed)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY changed)
    Q_PROPERTY(bool confirmEnabled READ confirmEnabled NOTIFY changed)
    Q_PROPERTY(bool hasReviewDraft READ hasReviewDraft NOTIFY changed)
    Q_PROPERTY(QString reviewSummary READ reviewSummary NOTIFY changed)
    Q_PROPERTY(QVariantList reviewDocuments READ reviewDocuments NOTIFY changed)
    Q_PROPERTY(bool noticeShown READ noticeShown NOTIFY changed)
    // VarnelAlertStyle's tone.
    Q_PROPERTY(int noticeTone READ noticeTone NOTIFY changed)
    Q_PROPERTY(QString noticeTitle READ noticeTitle NOTIFY changed)
    Q_PROPERTY(QString noticeMessage READ noticeMessage NOTIFY changed)
    // "published" (open and copy), "revoked" (no action) or "retry".
    Q_PROPERTY(QString noticeActions READ noticeActions NOTIFY changed)
    Q_PROPERTY(QString retryLabel READ retryLabel NOTIFY changed)
    Q_PROPERTY(QString copyLabel READ copyLabel NOTIFY changed)

public:
    using QObject::QObject;
    ~KnowledgePublicationToolsModel() override;

    // Rebinds when the port or the name differs or the list is another list object.
    void setInputs(std::shared_ptr<KnowledgePublicationPort> port, QList<KnowledgeDocument> documents, QString projectName);
    // Drafts expire by this clock.
    void setClock(const Clock* clock) { clock_ = clock; }
    KnowledgePublicationController* controller() const { return controller_.get(); }

    bool bound() const { return controller_ != nullptr; }
    QString openLabel() const;
    bool openEnabled() const;
    bool dialogOpen() const { return dialogOpen_; }
    bool reviewing() const { return reviewing_; }
    bool confirmingRevoke() const { return confirmingRevoke_; }
    bool busy() const { return controller_ && controller_->busy(); }
    QString dialogTitle() const;
    double contentWidth() const { return reviewing_ ? 708 : 548; }
    static QVariant dialogStyle();
    const QString& address() const { return addressField_.text(); }
    vexa_kit::TextEditingController* addressController() { return &addressField_; }
    QVariantList documents() const;
    QString error() const { return controller_ ? controller_->error().value_or(QString()) : QString(); }
    bool canRevoke() const { return controller_ && controller_->canRevoke(); }
    QString confirmLabel() const;
    bool confirmEnabled() const { return controller_ && (controller_->canPublish() || controller_->canPrepare()); }
    bool hasReviewDraft() const { return controller_ && controller_->review() && controller_->review()->draft; }
    QString reviewSummary() const;
    QVariantList reviewDocuments() const;
    bool noticeShown() const { return controller_ && controller_->notice(); }
    int noticeTone() const;
    QString noticeTitle() const;
    QString noticeMessage() const;
    QString noticeActions() const;
    QString retryLabel() const;
    QString copyLabel() const { return copied_ ? QStringLiteral("복사됨") : QStringLiteral("주소 복사"); }

    // The dialog's content is at most this share of the window's height.
    Q_INVOKABLE static double maxContentHeight(double windowHeight) { return 0.72 * windowHeight; }

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void copy();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void select(const QString& id, bool ticked);
    Q_INVOKABLE void askRevoke();
    Q_INVOKABLE void cancelRevoke();
    Q_INVOKABLE void confirmRevoke();
    Q_INVOKABLE void leaveReview();
    Q_INVOKABLE void acceptReview();
    Q_INVOKABLE void openPublic();
    Q_INVOKABLE void dismissNotice();

signals:
    void changed();

private:
    void bind();
    void unbind();
    void onControllerChanged();
    QCoro::Task<void> opening();
    QCoro::Task<void> confirming();
    QCoro::Task<void> copying();
    QCoro::Task<void> revoking();
    QCoro::Task<void> retrying();

    std::shared_ptr<KnowledgePublicationPort> port_;
    QList<KnowledgeDocument> documents_;
    QString projectName_;
    bool inputsSet_ = false;
    const Clock* clock_ = &SystemClock::instance();
    std::unique_ptr<KnowledgePublicationController> controller_;
    vexa_kit::TextEditingController addressField_;
    bool dialogOpen_ = false;
    bool confirmingRevoke_ = false;
    bool reviewing_ = false;
    bool copied_ = false;
    Lifetime lifetime_{QStringLiteral("the publication tools")};
};

} // namespace varnel::renewal_app
