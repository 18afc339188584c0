#pragma once
// The settings page's About section as the program fills it: the running version's label (a future
// that answers once), the toolkit's and the language runtime's version labels, the function that
// manages the update, and the update alert's view, none when there is nothing to report. The
// program hands these in because only it knows the update engine; the section shows them under the
// product's name in the about card, the alert above the card.
//
// The section also opens the documentation site (one request at a time; a failure is shown until
// the next press) and makes the licences dialog's model. It is the state of one about view: once
// it is gone, a request still running updates nothing.

#include "settings_app/about/licence_registry.h"
#include "settings_app/about/licenses_dialog_model.h"

#include "base/lifetime.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace varnel::settings_app {

struct AboutSectionInputs {
    std::function<QCoro::Task<std::optional<QString>>()> runningVersion;
    QString toolkitVersion;
    QString runtimeVersion;
    std::function<void()> manage;
    // A QML component; none without an alert.
    QObject* alert = nullptr;
};

// Asks the desktop to open an address in its browser; false when it could not.
using UrlOpener = std::function<QCoro::Task<bool>(QUrl url)>;

struct AboutSectionActions {
    // The documentation site; an empty one leaves "문서 열기" disabled.
    QUrl docsUrl;
    UrlOpener openUrl;
    LicenceSource licences;
};

class AboutSection : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool docsAvailable READ docsAvailable NOTIFY docsChanged)
    Q_PROPERTY(bool openingDocs READ openingDocs NOTIFY docsChanged)
    // "문서를 열지 못했어요. 다시 눌러 주세요." after a failed opening, else empty.
    Q_PROPERTY(QString error READ error NOTIFY docsChanged)
    Q_PROPERTY(QObject* licenses READ licenses CONSTANT)
    // The running version once known, then the toolkit's and the runtime's, joined by " · ".
    Q_PROPERTY(QString versions READ versions NOTIFY changed)
    Q_PROPERTY(QObject* alert READ alert NOTIFY changed)

public:
    explicit AboutSection(QObject* parent = nullptr);
    explicit AboutSection(AboutSectionActions actions, QObject* parent = nullptr);

    // Asks for the running version again; what an earlier build's future answers late is dropped.
    void setInputs(AboutSectionInputs inputs);
    QString versions() const;
    const std::optional<QString>& runningVersion() const { return runningVersion_; }
    QObject* alert() const { return alert_; }
    // The update button of the card and the alert's.
    Q_INVOKABLE void manage();

    bool docsAvailable() const { return actions_.docsUrl.isValid() && !actions_.docsUrl.isEmpty() && bool(actions_.openUrl); }
    bool openingDocs() const { return openingDocs_; }
    QString error() const;
    QObject* licenses() const { return licenses_; }
    // "문서 열기": nothing while an opening runs.
    Q_INVOKABLE void openDocs();

signals:
    void changed();
    void docsChanged();

private:
    QCoro::Task<void> readRunningVersion(std::function<QCoro::Task<std::optional<QString>>()> read, int generation);

    QCoro::Task<void> openDocsSite(QUrl url);

    AboutSectionInputs inputs_;
    AboutSectionActions actions_;
    LicensesDialogModel* licenses_;
    bool openingDocs_ = false;
    bool docsFailed_ = false;
    QPointer<QObject> alert_;
    std::optional<QString> runningVersion_;
    int generation_ = 0;
    Lifetime lifetime_{QStringLiteral("the about section")};
};

} // namespace varnel::settings_app
