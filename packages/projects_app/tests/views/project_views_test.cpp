// The environment page, its editor and the store-screen views over fixture folders, offscreen: what
// shows in each state, the editor keeping a refused save inside, and screenshots of the page one line
// and stacked, of the gallery with three captures and of the preview.

#include "projects_app/environment/project_environment_dialogs.h"
#include "projects_app/environment/project_environment_page_model.h"
#include "projects_app/screens/project_screens.h"
#include "projects_app/screens/project_screens_model.h"
#include "projects_app/tests/screens/screen_fixtures.h"

#include "base/completer.h"
#include "base/testing/run_task.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;

// Drives the environment page, its editor, the screen gallery and the preview in an offscreen
// scene, against real files in a temporary folder. A test writes its files first, opens a view
// through a helper that waits for the first load, then presses items found by object name and
// checks the scene, the model or the bytes on disk. File and dialog work finishes asynchronously,
// so waits combine pumpUntil, which runs until a condition holds, with settle, which moves scene
// time on. The page's file picker is replaced by the picked member, which must be set before an
// import is pressed.
class ProjectViewsTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a scene
    // that did not load.
    void SetUp() override { ASSERT_TRUE(scene.ok()) << scene.errors(); }

    void put(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = QDir(root.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        writeScreenFile(path, bytes);
    }
    // A file that cannot be opened reads as empty bytes, the same as an empty file, so compare
    // with real content to prove that the file exists.
    QByteArray disk(const char* name = ".env.development") const
    {
        QFile file(QDir(root.path()).filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Runs 40 steps of 16 ms, which is 640 ms of scene time, so that animations and layout can
    // come to rest before positions or visibility are read.
    void settle()
    {
        for (int i = 0; i < 40; ++i)
            scene.step(16ms);
        scene.grab();
    }
    // Changes the host alone. The open helpers copy the host's size into the view once, so a view
    // that is already open has to be given its new width separately.
    void resize(int width)
    {
        host()->setWidth(width);
        settle();
    }
    QQuickItem* host() const { return scene.item("host"); }
    // Sends a press and a release to the window at the item's centre, so the click goes through
    // normal hit testing: a disabled or covered item reacts as it would for a user. A missing key
    // fails the test but returns just from this helper, and the caller carries on.
    void press(const QString& key)
    {
        QQuickItem* item = scene.item(key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        // The buttons argument is empty on release because it holds the buttons still down after
        // the event.
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
        settle();
    }
    // False means either that no such item exists or that it, or one of its ancestors, is hidden.
    // A negative check therefore also passes for a mistyped key.
    bool shown(const char* key) const
    {
        QQuickItem* item = scene.item(QString::fromLatin1(key));
        return item && item->isVisible();
    }
    // Returns the page's model once its first read has ended, or null if the page was not created.
    // It uses EXPECT because the ASSERT macros need a function returning void, so callers check
    // the pointer themselves.
    ProjectEnvironmentPageModel* openEnvironment()
    {
        // Stands in for the file dialog. It reads picked when the page asks, not when the page is
        // created, so a test may set it at any time before pressing import.
        QQuickItem* page = createProjectEnvironmentPage(host(), root.path(), [this](QString) -> QCoro::Task<std::optional<QString>> {
            std::optional<QString> answered = picked;
            co_return answered;
        });
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        page->setWidth(host()->width());
        auto* model = page->findChild<ProjectEnvironmentPageModel*>();
        EXPECT_TRUE(pumpUntil([model] { return !model->busy(); }));
        settle();
        return model;
    }
    // Takes the factory as a pointer so the gallery and the preview share one opening path: same
    // folder, same model type, same wait for loading to end.
    QQuickItem* openScreens(QQuickItem* (*make)(QQuickItem*, const QString&, const QString&))
    {
        QQuickItem* view = make(host(), root.path(), projectScreensFolder);
        EXPECT_NE(view, nullptr);
        if (!view)
            return nullptr;
        // The size is copied from the host at this point, so a test that needs another size must
        // resize the host before calling.
        view->setWidth(host()->width());
        view->setHeight(host()->height());
        auto* model = view->findChild<ProjectScreensModel*>();
        EXPECT_TRUE(pumpUntil([model] { return !model->loading(); }));
        settle();
        return view;
    }

    // Declared before scene, and members are destroyed in reverse order, so the scene goes first
    // while the folder and the picked value still exist.
    QTemporaryDir root;
    // Empty until a test sets it, which the page sees as a file question that returned no path.
    std::optional<QString> picked;
    // The host and the window are both 1000 by 720. The gallery test's column count and tile width
    // depend on that 1000.
    vexa_kit::KitScene scene{R"(Item { objectName: "host"; width: 1000; height: 720 })", {}, {1000, 720}, QStringLiteral("VarnelTheme.dark")};
};

TEST_F(ProjectViewsTest, TheEnvironmentPageShowsVariablesInOneLineWideAndStackedNarrow)
{
    put(QStringLiteral(".env.development"), "APP_BASE_URL=https://shop.example/app\nAPI_TOKEN=secret-token\nEMPTY=\n# note\n");
    ProjectEnvironmentPageModel* model = openEnvironment();
    ASSERT_NE(model, nullptr);
    QQuickItem* row = scene.item(QStringLiteral("project.environment.entry.API_TOKEN"));
    ASSERT_NE(row, nullptr);
    QQuickItem* date = scene.item(QStringLiteral("project.environment.entry.date.API_TOKEN"));
    EXPECT_TRUE(shown("project.environment.note"));
    EXPECT_FALSE(shown("project.environment.read_error"));
    EXPECT_TRUE(scene.item(QStringLiteral("project.environment.add"))->property("isEnabled").toBool());
    EXPECT_TRUE(scene.item(QStringLiteral("project.environment.refresh"))->property("isEnabled").toBool());
    // A top offset of 10 inside the row marks the one-line layout. Once stacked, the date sits
    // lower, so the narrow check asks for more than 10.
    EXPECT_EQ(date->mapToItem(row, QPointF()).y(), 10);
    scene.saveScreenshots(QStringLiteral("project-environment-one-line"));

    resize(600);
    // The page kept the width it was given on opening, so resizing the host is not enough to make
    // it stack.
    scene.item(QStringLiteral("project.environment.page"))->setWidth(600);
    settle();
    EXPECT_GT(date->mapToItem(row, QPointF()).y(), 10);
    scene.saveScreenshots(QStringLiteral("project-environment-stacked"));
}

TEST_F(ProjectViewsTest, RowsGoToOneLineAtSixHundredFiftyPixels)
{
    put(QStringLiteral(".env.development"), "API_TOKEN=secret-token\n");
    ASSERT_NE(openEnvironment(), nullptr);
    QQuickItem* page = scene.item(QStringLiteral("project.environment.page"));
    QQuickItem* row = scene.item(QStringLiteral("project.environment.entry.API_TOKEN"));
    QQuickItem* date = scene.item(QStringLiteral("project.environment.entry.date.API_TOKEN"));
    ASSERT_TRUE(page && row && date);
    // 650 is the first width that gives one line and 649 still stacks. The second 650 proves that
    // the same row also changes back, not just that it starts out right.
    for (const auto& [width, oneLine] : {std::pair{650, true}, std::pair{649, false}, std::pair{650, true}}) {
        SCOPED_TRACE(width);
        page->setWidth(width);
        settle();
        EXPECT_EQ(date->mapToItem(row, QPointF()).y() == 10, oneLine);
    }
}

TEST_F(ProjectViewsTest, AFileWithoutVariablesSaysSoWithItsName)
{
    // Just the staging file is written. Development has no file at all and staging has one holding
    // a single comment, and both must end in the same empty state.
    put(QStringLiteral(".env.staging"), "# nothing set yet\n");
    ProjectEnvironmentPageModel* model = openEnvironment();
    ASSERT_NE(model, nullptr);
    for (const char* environment : {"development", "staging"}) {
        SCOPED_TRACE(environment);
        press(QStringLiteral("project.environment.") + QLatin1String(environment));
        // Choosing another environment starts a new read, so the text is checked after the model
        // is idle and the scene has settled.
        ASSERT_TRUE(pumpUntil([model] { return !model->busy(); }));
        settle();
        ASSERT_TRUE(shown("project.environment.empty"));
        EXPECT_EQ(scene.item(QStringLiteral("project.environment.empty"))->property("text").toString(),
                  QStringLiteral(".env.") + QLatin1String(environment) + QStringLiteral("에 저장된 변수가 없어요."));
    }
}

TEST_F(ProjectViewsTest, TheImportQuestionListsTwentyNamesAndOnlyItsConfirmMerges)
{
    put(QStringLiteral(".env.development"), "A=1\n");
    QTemporaryDir outside;
    // A is already in the project with another value, so the import covers both a replaced name
    // and new ones.
    QByteArray imported = "A=2\n";
    QByteArray merged = "A=\"2\"\n";
    // Adds V1 to V24, which with A makes 25 names, five more than the question lists. The merged
    // text expects imported values to come back in double quotes.
    for (int i = 1; i < 25; ++i) {
        imported += "V" + QByteArray::number(i) + "=v\n";
        merged += "V" + QByteArray::number(i) + "=\"v\"\n";
    }
    // The imported file lives outside the project folder, so it cannot be taken for one of the
    // project's own environment files.
    picked = QDir(outside.path()).filePath(QStringLiteral("shared.env"));
    writeScreenFile(*picked, imported);
    ProjectEnvironmentPageModel* model = openEnvironment();
    ASSERT_NE(model, nullptr);

    // The dialog appears after the picker has answered and the file has been read, so the wait
    // keeps stepping the scene. The result is returned so that the caller can stop the test on
    // failure.
    const auto ask = [&] {
        press(QStringLiteral("project.environment.import"));
        return pumpUntil([this] { settle(); return shown("project.environment.import.dialog"); });
    };
    ASSERT_TRUE(ask());
    EXPECT_EQ(scene.item(QStringLiteral("project.environment.import.dialog"))->property("title").toString(), u"환경 변수를 가져올까요?");
    const QString body = scene.item(QStringLiteral("project.environment.import.text"))->property("text").toString();
    // The count covers all 25 names while the list stops after twenty, A and V1 to V19, and ends
    // in an ellipsis.
    EXPECT_EQ(body, u".env.development에 25개 변수를 합칩니다. 같은 이름의 값은 바뀝니다.\n\n"
                    u"A, V1, V2, V3, V4, V5, V6, V7, V8, V9, V10, V11, V12, V13, V14, V15, V16, V17, V18, V19…");
    QQuickItem* panel = scene.item(QStringLiteral("varnel.vexa_kit.dialog.inlinePanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->width(), 0);
    EXPECT_LE(panel->width(), 480);
    // The model stays busy while the question is open, so an idle model later shows that the
    // answer has been dealt with.
    EXPECT_TRUE(model->busy());
    scene.saveScreenshots(QStringLiteral("project-environment-import-question"));

    press(QStringLiteral("project.environment.import.cancel"));
    ASSERT_TRUE(pumpUntil([this] { settle(); return !shown("project.environment.import.dialog"); }));
    EXPECT_TRUE(pumpUntil([model] { return !model->busy(); }));
    // Cancelling is not an error: the file keeps its exact bytes, no message is set and the single
    // row remains.
    EXPECT_EQ(disk(), "A=1\n");
    EXPECT_TRUE(model->error().isEmpty());
    EXPECT_EQ(model->rows().size(), 1);

    ASSERT_TRUE(ask());
    press(QStringLiteral("project.environment.import.confirm"));
    ASSERT_TRUE(pumpUntil([model] { return !model->busy(); }));
    settle();
    EXPECT_FALSE(shown("project.environment.import.dialog"));
    EXPECT_EQ(disk(), merged);
    // A is replaced rather than added again, so one row plus 24 new ones gives 25.
    EXPECT_EQ(model->rows().size(), 25);
    // V24 was cut from the question's list, so its row shows that the shortening affects the text
    // and not the merge.
    EXPECT_NE(scene.item(QStringLiteral("project.environment.entry.V24")), nullptr);
}

TEST_F(ProjectViewsTest, TheEditorReadsSavingAndCannotBeDismissedUntilTheSaveEnds)
{
    // Keeps the save pending until the test completes it, which holds the editor in its saving
    // state for as long as the checks need.
    Completer<> held;
    QStringList saves;
    EnvironmentEditorRequest request{
        .name = QStringLiteral("A"),
        .value = QStringLiteral("1"),
        .fileName = QStringLiteral(".env.development"),
        .save = [&](QString name, std::optional<QString> value) -> QCoro::Task<void> {
            saves.append(name + u'=' + value.value_or(QStringLiteral("<none>")));
            co_await held.future();
        },
    };
    bool closed = false;
    // The lambda captures nothing and takes parameters instead. The closure is a temporary that
    // dies at the end of this statement, while parameters are kept in the coroutine's frame and
    // stay valid after it suspends. The flag is set after the await, so it tells when the editor
    // has really finished.
    QCoro::Task<void> showing = [](QQuickItem* context, EnvironmentEditorRequest request, bool& closed) -> QCoro::Task<void> {
        co_await showEnvironmentEditor(context, std::move(request));
        closed = true;
    }(host(), request, closed);
    ASSERT_TRUE(pumpUntil([this] { settle(); return shown("project.environment.editor"); }));
    EXPECT_EQ(scene.item(QStringLiteral("project.environment.save"))->property("text").toString(), u"저장");

    press(QStringLiteral("project.environment.save"));
    // Saving without touching a field still calls save once, with the name and value the editor
    // was opened with.
    EXPECT_EQ(saves, QStringList{QStringLiteral("A=1")});
    EXPECT_EQ(scene.item(QStringLiteral("project.environment.save"))->property("text").toString(), u"저장 중…");
    for (const char* key : {"project.environment.save", "project.environment.cancel", "project.environment.delete"})
        EXPECT_FALSE(scene.item(QLatin1String(key))->property("isEnabled").toBool()) << key;
    EXPECT_FALSE(scene.item(QStringLiteral("project.environment.value"))->isEnabled());
    // Tries both ways out, Escape and the disabled cancel button, while the save is pending.
    // Neither may close the editor.
    scene.key(Qt::Key_Escape);
    press(QStringLiteral("project.environment.cancel"));
    settle();
    EXPECT_TRUE(shown("project.environment.editor"));
    EXPECT_FALSE(closed);

    // Lets the save finish, after which the editor closes by itself and the awaiting coroutine
    // sets closed. The log must still hold one save.
    held.complete();
    ASSERT_TRUE(pumpUntil([&] { settle(); return closed; }));
    EXPECT_FALSE(shown("project.environment.editor"));
    EXPECT_EQ(saves.size(), 1);
}

TEST_F(ProjectViewsTest, AnUnsupportedFileShowsTheReadAlertAndADisabledImportAndAdd)
{
    // The first line is valid, yet one unreadable line refuses the whole file: the entries are
    // hidden and nothing can be added or imported.
    put(QStringLiteral(".env.development"), "A=1\nthis is not an assignment\n");
    ASSERT_NE(openEnvironment(), nullptr);
    EXPECT_TRUE(shown("project.environment.read_error"));
    EXPECT_FALSE(shown("project.environment.entries"));
    EXPECT_FALSE(scene.item(QStringLiteral("project.environment.import"))->property("isEnabled").toBool());
    EXPECT_FALSE(scene.item(QStringLiteral("project.environment.add"))->property("isEnabled").toBool());
    scene.saveScreenshots(QStringLiteral("project-environment-read-error"));
}

TEST_F(ProjectViewsTest, AddingANameThatExistsFailsInsideTheEditorWhichStaysOpen)
{
    put(QStringLiteral(".env.development"), "A=1\n");
    ASSERT_NE(openEnvironment(), nullptr);
    press(QStringLiteral("project.environment.add"));
    ASSERT_TRUE(shown("project.environment.editor"));
    // The text goes in through each field's controller, not as key events, so the test does not
    // depend on focus or keyboard input.
    auto* name = qvariant_cast<vexa_kit::TextEditingController*>(scene.item(QStringLiteral("project.environment.name"))->property("controller"));
    auto* value = qvariant_cast<vexa_kit::TextEditingController*>(scene.item(QStringLiteral("project.environment.value"))->property("controller"));
    ASSERT_TRUE(name && value);
    // Spaces around an existing name do not get it past the check: the save is refused and the
    // file keeps its single line.
    name->setText(QStringLiteral(" A "));
    value->setText(QStringLiteral("2"));
    press(QStringLiteral("project.environment.save"));
    ASSERT_TRUE(pumpUntil([this] { return shown("project.environment.error"); }));
    settle();
    EXPECT_EQ(scene.item(QStringLiteral("project.environment.error"))->property("text").toString(),
              u"저장하지 못했어요. 이름을 확인하거나 취소 후 새로고침해 주세요.");
    EXPECT_TRUE(shown("project.environment.editor"));
    EXPECT_EQ(disk(), "A=1\n");
    scene.saveScreenshots(QStringLiteral("project-environment-editor-refused"));

    // The same editor is used again and only the name changes. The value typed before the refusal
    // must have survived, which is why the file ends with B="2".
    name->setText(QStringLiteral("B"));
    press(QStringLiteral("project.environment.save"));
    ASSERT_TRUE(pumpUntil([this] { settle(); return !shown("project.environment.editor"); }));
    // The line that was already there stays unquoted, while the new one is appended with its value
    // in quotes.
    EXPECT_EQ(disk(), "A=1\nB=\"2\"\n");
    EXPECT_NE(scene.item(QStringLiteral("project.environment.entry.B")), nullptr);
}

TEST_F(ProjectViewsTest, EditingAVariableCanDeleteIt)
{
    put(QStringLiteral(".env.development"), "A=1\nB=2\n");
    ASSERT_NE(openEnvironment(), nullptr);
    press(QStringLiteral("project.environment.entry.A"));
    ASSERT_TRUE(shown("project.environment.editor"));
    EXPECT_TRUE(shown("project.environment.delete"));
    press(QStringLiteral("project.environment.delete"));
    ASSERT_TRUE(pumpUntil([this] { settle(); return !shown("project.environment.editor"); }));
    // Deleting removes A's line and leaves the other byte for byte, without rewriting B=2 in
    // quotes.
    EXPECT_EQ(disk(), "B=2\n");
    EXPECT_EQ(scene.item(QStringLiteral("project.environment.entry.A")), nullptr);
}

TEST_F(ProjectViewsTest, TheGalleryShowsThreeFramedCapturesAndTheViewer)
{
    put(QStringLiteral("store-assets/screens/01_phone_home.png"), pngOf(390, 844, QColor(30, 140, 90)));
    put(QStringLiteral("store-assets/screens/02_tablet_cart.png"), pngOf(820, 1180, QColor(200, 120, 40)));
    put(QStringLiteral("store-assets/screens/03_landscape_map.png"), pngOf(844, 390, QColor(60, 90, 200)));
    QQuickItem* gallery = openScreens(createProjectScreenGallery);
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->property("columns").toInt(), 4);
    // Four tiles of 238 take 952 of the 1000 pixels, which leaves 48, or 16 for each of the three
    // gaps.
    EXPECT_DOUBLE_EQ(gallery->property("tileWidth").toDouble(), 238);
    ASSERT_NE(scene.item(QStringLiteral("project.screen.02_tablet_cart.png")), nullptr);
    // Thumbnails decode off the event loop.
    for (int i = 0; i < 20; ++i) {
        // No ready state is polled here, so 20 rounds of event handling and scene steps give the
        // decoded images time to arrive before the screenshot.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        settle();
    }
    scene.saveScreenshots(QStringLiteral("project-screens-gallery"));

    press(QStringLiteral("project.screen.01_phone_home.png"));
    ASSERT_TRUE(shown("project.screen.viewer"));
    QQuickItem* image = scene.item(QStringLiteral("project.screen.viewer.image"));
    ASSERT_NE(image, nullptr);
    // 1 is Image.Ready: decoded off the event loop.
    EXPECT_TRUE(pumpUntil([&] { settle(); return image->property("status").toInt() == 1; }));
    scene.saveScreenshots(QStringLiteral("project-screens-viewer"));
    press(QStringLiteral("project.screen.close"));
    // The viewer may take scene time to close, so the wait steps the scene instead of checking
    // once.
    EXPECT_TRUE(pumpUntil([this] { settle(); return !shown("project.screen.viewer"); }));
    EXPECT_EQ(gallery->property("model").value<QObject*>()->property("reloadCounter").toInt(), 0) << "닫기 only closes";
}

TEST_F(ProjectViewsTest, F5AndTheViewersReloadReadTheFolderAgain)
{
    put(QStringLiteral("store-assets/screens/01_phone_home.png"), pngOf(390, 844));
    QQuickItem* gallery = openScreens(createProjectScreenGallery);
    ASSERT_NE(gallery, nullptr);
    auto* model = gallery->findChild<ProjectScreensModel*>();
    // Looks the tile up anew on each call, so a list that was read again is never checked through
    // an old pointer.
    const auto tile = [this](const char* name) { return scene.item(QStringLiteral("project.screen.") + QLatin1String(name)); };

    put(QStringLiteral("store-assets/screens/02_phone_cart.png"), pngOf(390, 844));
    // The key press goes to the item with focus, so the gallery must have it for F5 to arrive.
    gallery->forceActiveFocus();
    scene.key(Qt::Key_F5);
    // The counter rises as soon as the key is handled, before the new list is in. The first load
    // is not counted, so this is 1.
    EXPECT_EQ(model->reloadCounter(), 1);
    ASSERT_TRUE(pumpUntil([model] { return !model->loading(); }));
    settle();
    EXPECT_NE(tile("02_phone_cart.png"), nullptr);

    // The viewer closes first, then the list is read again.
    put(QStringLiteral("store-assets/screens/03_phone_map.png"), pngOf(390, 844));
    press(QStringLiteral("project.screen.01_phone_home.png"));
    ASSERT_TRUE(shown("project.screen.viewer"));
    EXPECT_EQ(model->reloadCounter(), 1);
    press(QStringLiteral("project.screen.reload"));
    // All three conditions are needed. An idle model alone could still be the state before the
    // reload began; the counter reaching 2 shows that it did begin.
    ASSERT_TRUE(pumpUntil([&] { settle(); return !shown("project.screen.viewer") && model->reloadCounter() == 2 && !model->loading(); }));
    settle();
    EXPECT_NE(tile("03_phone_map.png"), nullptr);
}

TEST_F(ProjectViewsTest, ACaptureThatDoesNotDecodeSaysSoInTheTileAndTheViewer)
{
    // A valid signature and header, so the catalog lists it; the image itself is broken.
    put(QStringLiteral("store-assets/screens/01_phone_broken.png"), pngHeaderClaiming(390, 844));
    QQuickItem* gallery = openScreens(createProjectScreenGallery);
    ASSERT_NE(gallery, nullptr);
    // The tile exists before any decoding has failed, since a plausible header is enough to be
    // listed. The message follows later, hence the polling.
    ASSERT_NE(scene.item(QStringLiteral("project.screen.01_phone_broken.png")), nullptr);
    EXPECT_TRUE(pumpUntil([this] { settle(); return shown("project.screen.unreadable"); }));
    EXPECT_EQ(scene.item(QStringLiteral("project.screen.unreadable"))->property("text").toString(), u"PNG를 열 수 없습니다");

    press(QStringLiteral("project.screen.01_phone_broken.png"));
    ASSERT_TRUE(shown("project.screen.viewer"));
    // The viewer has its own message item, so its failure is checked apart from the one in the
    // tile.
    EXPECT_TRUE(pumpUntil([this] { settle(); return shown("project.screen.viewer.unreadable"); }));
    EXPECT_EQ(scene.item(QStringLiteral("project.screen.viewer.unreadable"))->property("text").toString(), u"PNG를 열 수 없습니다");
}

TEST_F(ProjectViewsTest, TheGalleryShowsItsEmptyAndFailedStates)
{
    QQuickItem* gallery = openScreens(createProjectScreenGallery);
    ASSERT_NE(gallery, nullptr);
    // The store folder has not been created at this point, and that counts as empty, not as an
    // error.
    EXPECT_TRUE(shown("project.screens.empty"));
    // The name fits the pattern of the other captures but the bytes are no PNG, so after a refresh
    // the whole list fails. Compare the broken capture above, whose header lets it be listed.
    put(QStringLiteral("store-assets/screens/01_phone_bad.png"), "not a png");
    press(QStringLiteral("project.screens.refresh"));
    EXPECT_TRUE(pumpUntil([this] { settle(); return shown("project.screens.error"); }));
}

TEST_F(ProjectViewsTest, ThePreviewShowsThePhoneCaptureInItsFrame)
{
    // The tablet capture sorts first by name, so finding the second file in the preview proves
    // that it picks the phone and not simply the first entry.
    put(QStringLiteral("store-assets/screens/01_tablet_cart.png"), pngOf(820, 1180, QColor(200, 120, 40)));
    put(QStringLiteral("store-assets/screens/02_phone_home.png"), pngOf(390, 844, QColor(30, 140, 90)));
    // The size is set before opening because openScreens copies it into the view.
    host()->setWidth(340);
    host()->setHeight(520);
    QQuickItem* preview = openScreens(createProjectScreenPreview);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->property("capture").toMap().value(QStringLiteral("fileName")).toString(), u"02_phone_home.png");
    QQuickItem* device = scene.item(QStringLiteral("project.overview.preview.device"));
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->isVisible());
    // The framed device may shrink to fit the 340 by 520 host but must not be enlarged.
    EXPECT_LE(device->scale(), 1.0);
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        settle();
    }
    scene.saveScreenshots(QStringLiteral("project-screens-preview"));
}

// Uses plain TEST because these are static calculations that need neither a scene nor a folder.
TEST(ProjectScreensGrid, ColumnsFollowTheWidth)
{
    EXPECT_EQ(ProjectScreensModel::columnsFor(1000), 4);
    EXPECT_DOUBLE_EQ(ProjectScreensModel::tileWidthFor(1000), 238);
    // A width too small for a normal tile still gives one column, and the tile then takes the full
    // 100 pixels.
    EXPECT_EQ(ProjectScreensModel::columnsFor(100), 1);
    EXPECT_DOUBLE_EQ(ProjectScreensModel::tileWidthFor(100), 100);
    // Five times the width adds just one column compared with 1000, so in a wide window the tiles
    // grow instead.
    EXPECT_EQ(ProjectScreensModel::columnsFor(5000), 5);
    EXPECT_EQ(ProjectScreenViewerModel::clampZoom(20), 8);
    // Zoom is held between 0.25 and 8. Both limits are exact in binary floating point, so a plain
    // equality check works.
    EXPECT_EQ(ProjectScreenViewerModel::clampZoom(0.1), 0.25);
}

} // namespace
} // namespace varnel::projects_app
