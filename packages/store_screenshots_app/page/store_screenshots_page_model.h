#pragma once
// What the store-screenshots page shows and what its presses do, over the feature's one controller.
// The page keeps nothing of its own beyond the refused hosts the person picked and the folder
// listing it read once: every text and switch is worked out again from the controller's setup,
// capture, run and draft whenever one of them changes, and every press goes back to them.

#include "base/lifetime.h"
#include "core/domain/workspace_trust.h"
#include "store_screenshots_app/page/store_screenshots_page_rules.h"
#include "store_screenshots_app/screenshots/store_screenshots_controller.h"

#include <QCoroTask>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <optional>
#include <QtQml/qqmlregistration.h>

namespace varnel::store_screenshots_app {

struct StoreScreenshotsPageInputs {
    // Outlives the page.
    StoreScreenshotsController* controller = nullptr;
    std::optional<QString> projectRoot;
    std::function<void()> chooseProject;
    std::function<void()> openAgentSettings;
    // Opens a web address, or a folder given as a file address, outside the program.
    std::function<void(QUrl)> openExternally;
    // The system's folder picker: the chosen folder, or none when cancelled.
    std::function<QCoro::Task<std::optional<QString>>()> pickDirectory;
    // Asks for the trust a run needs in `path`, over `context`: trusted, untrusted or none when
    // dismissed.
    std::function<QCoro::Task<std::optional<core::WorkspaceTrust>>(QQuickItem* context, QString path, QString restrictedNote)>
        confirmTrust;
    // The design tool's screenshot kit; empty leaves its buttons disabled.
    QString kitUrl = defaultKitUrl();
    QString installGuideUrl = defaultInstallGuideUrl();

    static QString defaultKitUrl();
    static QString defaultInstallGuideUrl();
};

class StoreScreenshotsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page's owner")

    Q_PROPERTY(bool hasProject READ hasProject NOTIFY changed)
    Q_PROPERTY(bool hasKit READ hasKit NOTIFY changed)
    // Setup card.
    Q_PROPERTY(QString setupTag READ setupTag NOTIFY changed)
    Q_PROPERTY(bool setupReady READ setupReady NOTIFY changed)
    Q_PROPERTY(QString setupNote READ setupNote NOTIFY changed)
    Q_PROPERTY(QVariantList statusRows READ statusRows NOTIFY changed)
    Q_PROPERTY(bool showInstall READ showInstall NOTIFY changed)
    Q_PROPERTY(QString installLabel READ installLabel NOTIFY changed)
    Q_PROPERTY(bool installEnabled READ installEnabled NOTIFY changed)
    Q_PROPERTY(bool showFigmaLogin READ showFigmaLogin NOTIFY changed)
    Q_PROPERTY(bool figmaLoginPrimary READ figmaLoginPrimary NOTIFY changed)
    Q_PROPERTY(bool figmaLoginEnabled READ figmaLoginEnabled NOTIFY changed)
    Q_PROPERTY(bool showAgentHelp READ showAgentHelp NOTIFY changed)
    Q_PROPERTY(bool probeEnabled READ probeEnabled NOTIFY changed)
    Q_PROPERTY(QString commandsLine READ commandsLine NOTIFY changed)
    Q_PROPERTY(QString setupError READ setupError NOTIFY changed)
    Q_PROPERTY(QString accessHint READ accessHint NOTIFY changed)
    Q_PROPERTY(QString installLog READ installLog NOTIFY changed)
    Q_PROPERTY(varnel::terminal::VarnelXtermSession* loginSession READ loginSession NOTIFY changed)
    Q_PROPERTY(bool loginRunning READ loginRunning NOTIFY changed)
    // Options card.
    Q_PROPERTY(QString appName READ appName NOTIFY changed)
    Q_PROPERTY(QString appNamePlaceholder READ appNamePlaceholder NOTIFY changed)
    Q_PROPERTY(QString appNameProblem READ appNameProblem NOTIFY changed)
    Q_PROPERTY(QString brandColor READ brandColor NOTIFY changed)
    Q_PROPERTY(QString brandColorProblem READ brandColorProblem NOTIFY changed)
    // The brand-colour field's example of the form it takes.
    Q_PROPERTY(QString brandColorHint READ brandColorHint CONSTANT)
    // Transparent while the text is no colour.
    Q_PROPERTY(QColor swatch READ swatch NOTIFY changed)
    Q_PROPERTY(QVariantList targets READ targets NOTIFY changed)
    Q_PROPERTY(QString targetLines READ targetLines NOTIFY changed)
    Q_PROPERTY(QString copy READ copy NOTIFY changed)
    Q_PROPERTY(bool exportJpg READ exportJpg NOTIFY changed)
    // Source card.
    Q_PROPERTY(QVariantList sources READ sources NOTIFY changed)
    Q_PROPERTY(QString source READ source NOTIFY changed)
    Q_PROPERTY(QVariantList devices READ devices NOTIFY changed)
    Q_PROPERTY(QString devicesNote READ devicesNote NOTIFY changed)
    Q_PROPERTY(QStringList deviceProblems READ deviceProblems NOTIFY changed)
    Q_PROPERTY(QVariantList kinds READ kinds NOTIFY changed)
    Q_PROPERTY(bool capturing READ capturing NOTIFY changed)
    Q_PROPERTY(bool captureEnabled READ captureEnabled NOTIFY changed)
    Q_PROPERTY(bool finishEnabled READ finishEnabled NOTIFY changed)
    Q_PROPERTY(bool refreshDevicesEnabled READ refreshDevicesEnabled NOTIFY changed)
    Q_PROPERTY(QString captureError READ captureError NOTIFY changed)
    Q_PROPERTY(QString captureNotice READ captureNotice NOTIFY changed)
    Q_PROPERTY(QString capturesLine READ capturesLine NOTIFY changed)
    Q_PROPERTY(QVariantList captures READ captures NOTIFY capturesChanged)
    Q_PROPERTY(QString folderPath READ folderPath NOTIFY changed)
    Q_PROPERTY(QString folderSummary READ folderSummary NOTIFY changed)
    Q_PROPERTY(bool folderEmpty READ folderEmpty NOTIFY changed)
    // Run card.
    Q_PROPERTY(QString runTag READ runTag NOTIFY changed)
    Q_PROPERTY(bool hasRequest READ hasRequest NOTIFY changed)
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool startEnabled READ startEnabled NOTIFY changed)
    Q_PROPERTY(QString blockingMessage READ blockingMessage NOTIFY changed)
    Q_PROPERTY(QString runError READ runError NOTIFY changed)
    Q_PROPERTY(varnel::terminal::VarnelXtermSession* session READ session NOTIFY changed)
    Q_PROPERTY(QString sessionText READ sessionText NOTIFY changed)
    Q_PROPERTY(QVariantList blockedHosts READ blockedHosts NOTIFY changed)
    Q_PROPERTY(bool allowEnabled READ allowEnabled NOTIFY changed)
    Q_PROPERTY(bool showResults READ showResults NOTIFY changed)
    Q_PROPERTY(QString resultsText READ resultsText NOTIFY changed)
    Q_PROPERTY(bool hasResultsFolder READ hasResultsFolder NOTIFY changed)

public:
    static inline const QString restrictedNote = QStringLiteral(
        "스토어 스크린샷은 Claude 가 파일을 만들고 명령을 실행해야 해서 제한 모드로는 할 수 없어요. 이 저장소를 신뢰해야 시작할 수 있어요.");

    explicit StoreScreenshotsPageModel(StoreScreenshotsPageInputs inputs, QObject* parent = nullptr);
    ~StoreScreenshotsPageModel() override;

    // The item trust questions are asked over.
    void setDialogContext(QQuickItem* context) { context_ = context; }
    // Another project (or none) for the same page.
    void setProjectRoot(std::optional<QString> root);

    Q_INVOKABLE static double paddingFor(double width) { return storeScreenshotsPagePadding(width); }
    Q_INVOKABLE static bool twoColumnsFor(double width) { return storeScreenshotsPageHasTwoColumns(width); }
    Q_INVOKABLE static double terminalHeightFor(double height) { return storeScreenshotsTerminalHeight(height); }

    bool hasProject() const { return root_.has_value(); }
    bool hasKit() const { return !inputs_.kitUrl.isEmpty(); }
    QString setupTag() const;
    bool setupReady() const;
    QString setupNote() const;
    QVariantList statusRows() const;
    bool showInstall() const;
    QString installLabel() const;
    bool installEnabled() const;
    bool showFigmaLogin() const;
    bool figmaLoginPrimary() const;
    bool figmaLoginEnabled() const;
    bool showAgentHelp() const;
    bool probeEnabled() const;
    QString commandsLine() const;
    QString setupError() const;
    QString accessHint() const;
    QString installLog() const;
    terminal::VarnelXtermSession* loginSession() const;
    bool loginRunning() const;

    QString appName() const { return draft().appName; }
    QString appNamePlaceholder() const;
    QString appNameProblem() const { return draft().appNameProblem().value_or(QString()); }
    QString brandColor() const { return draft().brandColor; }
    QString brandColorProblem() const { return draft().brandColorProblem().value_or(QString()); }
    static QString brandColorHint() { return QStringLiteral("#FF5A1F"); }
    QColor swatch() const;
    QVariantList targets() const;
    QString targetLines() const;
    QString copy() const { return draft().copy; }
    bool exportJpg() const { return draft().exportJpg; }

    QVariantList sources() const;
    QString source() const { return enumName(draft().source); }
    QVariantList devices() const;
    QString devicesNote() const;
    QStringList deviceProblems() const;
    QVariantList kinds() const;
    bool capturing() const;
    bool captureEnabled() const;
    bool finishEnabled() const;
    bool refreshDevicesEnabled() const;
    QString captureError() const;
    QString captureNotice() const;
    QString capturesLine() const;
    // Told apart from the other changes, so the thumbnails are read again only when a file changed.
    QVariantList captures() const { return captures_; }
    QString folderPath() const { return draft().folderPath.value_or(QString()); }
    QString folderSummary() const;
    bool folderEmpty() const;

    QString runTag() const;
    bool hasRequest() const { return request().has_value(); }
    QString prompt() const;
    bool starting() const;
    bool running() const;
    bool startEnabled() const;
    QString blockingMessage() const { return blocking().value_or(QString()); }
    QString runError() const;
    terminal::VarnelXtermSession* session() const;
    QString sessionText() const;
    QVariantList blockedHosts() const;
    bool allowEnabled() const;
    bool showResults() const;
    QString resultsText() const;
    bool hasResultsFolder() const;

    Q_INVOKABLE void openKit();
    Q_INVOKABLE void chooseProject();
    Q_INVOKABLE void openAgentSettings();
    Q_INVOKABLE void openInstallGuide();
    Q_INVOKABLE void install();
    Q_INVOKABLE void figmaLogin();
    Q_INVOKABLE void probe();
    // "로그인 취소" while the login runs, "닫기" after it ended.
    Q_INVOKABLE void closeLogin();
    Q_INVOKABLE void setAppName(const QString& text);
    Q_INVOKABLE void setBrandColor(const QString& text);
    Q_INVOKABLE void toggleTarget(const QString& name);
    Q_INVOKABLE void setCopy(const QString& text);
    Q_INVOKABLE void toggleExportJpg();
    Q_INVOKABLE void selectSource(const QString& name);
    Q_INVOKABLE void selectDevice(const QString& id);
    Q_INVOKABLE void selectKind(const QString& name);
    Q_INVOKABLE void capture();
    Q_INVOKABLE void finishCapture();
    Q_INVOKABLE void refreshDevices();
    Q_INVOKABLE void openCaptures();
    Q_INVOKABLE void refreshCaptures();
    Q_INVOKABLE void pickFolder();
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void toggleBlockedHost(const QString& host);
    Q_INVOKABLE void allowHosts();
    Q_INVOKABLE void openResults();

    // The start as the button runs it: trust first, then the run; for tests to await.
    QCoro::Task<void> startRun();
    QCoro::Task<void> pickFolderNow();

signals:
    void changed();
    void capturesChanged();

private:
    const StoreScreenshotsDraft& draft() const { return inputs_.controller->draft().value(); }
    StoreScreenshotsSetup& setup() const { return inputs_.controller->setup(); }
    StoreScreenshotsCapture& captureState() const { return inputs_.controller->capture(); }
    StoreScreenshotsRun& run() const { return inputs_.controller->run(); }
    std::optional<QString> draftProblem() const;
    std::optional<StoreScreenshotsRequest> request() const;
    std::optional<QString> blocking() const;
    // Checks the setup and lists the captures for the current project and settings revision.
    void followProject();
    void refresh();
    void open(const QUrl& address) const;
    void openFolder(const QString& path) const;
    void change(const StoreScreenshotsDraftChange& change);
    QVariantList readCaptures() const;
    void watchExit(terminal::VarnelXtermSession* session, QPointer<terminal::VarnelXtermSession>& watched);

    StoreScreenshotsPageInputs inputs_;
    std::optional<QString> root_;
    int seenRevision_ = 0;
    QPointer<QQuickItem> context_;
    QPointer<terminal::VarnelXtermSession> watchedLogin_;
    QPointer<terminal::VarnelXtermSession> watchedSession_;
    BlockedHostSelection selection_;
    // The folder the summary was read for, and what it held.
    std::optional<QString> listedFolder_;
    QList<QString> folderImages_;
    QVariantList captures_;
    varnel::Lifetime lifetime_{QStringLiteral("the store-screenshots page")};
};

} // namespace varnel::store_screenshots_app
