#pragma once
// The feedback board's state and its two operations, load and mutate, over the hosted service's
// `customerFeedback` calls. A load generation orders the loads: only the latest one's answer is
// applied, and none once the board went away. The board is shown from `setShown(true)` on; every
// answer re-checks that before touching the state.

#include "base/json.h"
#include "customer_app/customer_feedback/customer_feedback_issue.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QCoroTask>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::customer_app {

class CustomerServerService;

// Opens the issue form for a kind and answers the new issue's id, or none when it was cancelled.
using CustomerIssueFormOpener = std::function<QCoro::Task<std::optional<qint64>>(QString kind)>;

class CustomerFeedbackBoard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by CustomerFeedback")
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureTextValue NOTIFY changed)
    Q_PROPERTY(bool hasFailure READ hasFailure NOTIFY changed)
    Q_PROPERTY(bool onIssue READ onIssue NOTIFY changed)
    Q_PROPERTY(QVariantList issues READ issueRows NOTIFY changed)
    Q_PROPERTY(QVariantMap issue READ openIssueRow NOTIFY changed)
    Q_PROPERTY(QVariantList comments READ commentRows NOTIFY changed)
    Q_PROPERTY(QString kindFilter READ kindFilter NOTIFY changed)
    Q_PROPERTY(QString statusFilter READ statusFilter NOTIFY changed)
    Q_PROPERTY(bool mine READ mine NOTIFY changed)
    Q_PROPERTY(bool newest READ newest NOTIFY changed)
    Q_PROPERTY(int offset READ offset NOTIFY changed)
    Q_PROPERTY(int pageNumber READ pageNumber NOTIFY changed)
    Q_PROPERTY(bool showsEmptyText READ showsEmptyText NOTIFY changed)
    // "none", "image" or "unreadable": the open issue's screenshot.
    Q_PROPERTY(QString screenshotState READ screenshotState NOTIFY changed)
    Q_PROPERTY(QImage screenshot READ screenshot NOTIFY changed)
    Q_PROPERTY(QVariantList kindOptions READ kindOptions CONSTANT)
    Q_PROPERTY(QVariantList statusFilterOptions READ statusFilterOptions CONSTANT)
    Q_PROPERTY(QVariantList statusOptions READ statusOptions CONSTANT)
    Q_PROPERTY(QVariantList orderOptions READ orderOptions CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor failureColor READ failureColor CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* searchText READ searchText CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* commentText READ commentText CONSTANT)

public:
    static constexpr int searchLimit = 120;
    static constexpr int commentLimit = 5000;

    CustomerFeedbackBoard(CustomerServerService* service, CustomerIssueFormOpener openForm, QObject* parent = nullptr);
    ~CustomerFeedbackBoard() override;

    // Another service starts over from the first list page, as a new visit would.
    void setService(CustomerServerService* service);
    CustomerServerService* service() const { return service_; }
    void setFormOpener(CustomerIssueFormOpener openForm) { openForm_ = std::move(openForm); }
    // The first showing loads the list; going away drops every answer still under way.
    void setShown(bool shown);
    bool shown() const { return shown_; }

    QCoro::Task<void> load(std::optional<qint64> id = std::nullopt, bool append = false);
    QCoro::Task<void> mutate(QString method, Json arguments, std::function<void()> onSuccess = {});
    // Files an issue of the kind through the form; a returned id opens that issue.
    QCoro::Task<void> create(QString kind);

    bool busy() const { return busy_; }
    bool isAdmin() const { return isAdmin_; }
    bool hasMore() const { return hasMore_; }
    const std::optional<QString>& failureText() const { return failureText_; }
    QString failureTextValue() const { return failureText_.value_or(QString()); }
    bool hasFailure() const { return failureText_.has_value(); }
    bool onIssue() const { return openIssue_.has_value(); }
    const QList<CustomerFeedbackIssue>& issues() const { return issues_; }
    const std::optional<CustomerFeedbackIssue>& openIssue() const { return openIssue_; }
    const QList<CustomerFeedbackComment>& comments() const { return comments_; }
    const QString& kindFilter() const { return kindFilter_; }
    const QString& statusFilter() const { return statusFilter_; }
    bool mine() const { return mine_; }
    bool newest() const { return newest_; }
    int offset() const { return offset_; }
    int pageNumber() const { return feedbackPageNumber(offset_); }
    quint64 loadGeneration() const { return loadGeneration_; }
    bool showsEmptyText() const { return issues_.isEmpty() && !busy_ && !failureText_; }
    QString screenshotState() const;
    QImage screenshot() const { return screenshot_.value_or(QImage()); }
    vexa_kit::TextEditingController* searchText() { return &searchText_; }
    vexa_kit::TextEditingController* commentText() { return &commentText_; }

    // The board's accent blue (status labels, a given vote) and the orange of its failure row.
    static QColor accent() { return QColor::fromRgba(0xFF3182F6); }
    static QColor failureColor() { return QColor::fromRgba(0xFFFF9800); }
    // Characters as the text fields count them against their limits.
    Q_INVOKABLE static int characterCount(const QString& text);

    QVariantList issueRows() const;
    QVariantMap openIssueRow() const;
    QVariantList commentRows() const;
    static QVariantList kindOptions();
    static QVariantList statusFilterOptions();
    static QVariantList statusOptions();
    static QVariantList orderOptions();

    // The screen's presses; each is ignored while busy, as its control is disabled then.
    Q_INVOKABLE void chooseKind(const QString& kind);
    Q_INVOKABLE void chooseStatusFilter(const QString& status);
    Q_INVOKABLE void toggleMine();
    Q_INVOKABLE void chooseNewest(bool newest);
    Q_INVOKABLE void search();
    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void nextPage();
    Q_INVOKABLE void home();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void backToList();
    Q_INVOKABLE void openIssueById(qint64 id);
    Q_INVOKABLE void vote(qint64 id, bool voted);
    Q_INVOKABLE void chooseStatus(const QString& status);
    Q_INVOKABLE void sendComment();
    Q_INVOKABLE void moreComments();
    Q_INVOKABLE void file(const QString& kind);

signals:
    void changed();

private:
    bool current(quint64 generation) const { return shown_ && loadGeneration_ == generation; }
    void startLoad(std::optional<qint64> id = std::nullopt, bool append = false);
    void startMutate(QString method, Json arguments, std::function<void()> onSuccess = {});
    // Sets a filter, returns to the first page and loads the list; ignored while busy.
    template <class T>
    void changeFilter(T& filter, T value);
    void startOver();
    void decodeScreenshot();

    CustomerServerService* service_;
    CustomerIssueFormOpener openForm_;
    bool shown_ = false;
    bool loadedOnce_ = false;
    quint64 loadGeneration_ = 0;
    vexa_kit::TextEditingController searchText_;
    vexa_kit::TextEditingController commentText_;
    QList<CustomerFeedbackIssue> issues_;
    QList<CustomerFeedbackComment> comments_;
    std::optional<CustomerFeedbackIssue> openIssue_;
    // Decoded once per open issue; none without a screenshot or when it cannot be shown.
    std::optional<QImage> screenshot_;
    QString kindFilter_;
    QString statusFilter_;
    bool mine_ = false;
    bool newest_ = false;
    bool busy_ = false;
    bool isAdmin_ = false;
    bool hasMore_ = false;
    std::optional<QString> failureText_;
    int offset_ = 0;
};

} // namespace varnel::customer_app
