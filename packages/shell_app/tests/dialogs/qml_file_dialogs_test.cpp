/*
 * Drives the real file dialogs in a window and checks the path or the empty answer that comes
 * back. Each test starts the request, pumps the event loop until the wanted button appears in the
 * window's item tree, emits its click and then awaits the answer. The request has to be held in a
 * shared operation meanwhile, because the dialog can only be drawn and answered while the loop
 * runs.
 */
#include "shell_app/dialogs/qml_file_dialogs.h"

#include "base/async.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace varnel;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// The shown item with this text (of the given type, when one is given), anywhere in the window's scene.
QObject* shownWithText(QQuickItem* item, const QString& text, const char* type = nullptr)
{
    // A hidden item is passed over, so a match is something on display. An item without a `text`
    // property reads as an empty string and cannot match a text that is not empty.
    if ((!type || item->inherits(type)) && item->isVisible() && item->property("text").toString() == text)
        return item;
    // The search goes depth first through the visual children, and the first match in that order
    // wins.
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        if (QObject* found = shownWithText(child, text, type))
            return found;
    return nullptr;
}

QObject* shownButton(QQuickItem* item, const QString& text) { return shownWithText(item, text, "QQuickAbstractButton"); }

// Offscreen there is no platform dialog, so Qt Quick draws its own in the window.
class QmlFileDialogsTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        // This makes `start/inner` the only folder inside `start`, so the dialog's first choice is
        // known.
        workspace.write("start/inner/file.txt", "x");
        window.resize(800, 600);
        window.show();
    }
    // Picks from the start folder and presses the button with `text` once the dialog shows it.
    std::optional<QString> pickAndPress(const QString& text)
    {
        auto picking = SharedOperation<std::optional<QString>>(dialogs.pickFolder(workspace.path("start"), QStringLiteral("열기")));
        QObject* button = nullptr;
        // The search runs again on each pass until the button exists. A failure is thrown because
        // gtest's ASSERT macros return without a value and cannot be used in a function that
        // returns one.
        if (!pumpUntil([&] { return (button = shownButton(window.contentItem(), text)) != nullptr; }))
            throw std::runtime_error("the dialog shows no button " + text.toStdString());
        // The signal is emitted by name, so the test needs neither the button's C++ type nor a
        // mouse position.
        QMetaObject::invokeMethod(button, "clicked");
        return runTask(picking.future());
    }

    QQmlEngine engine;
    QQuickWindow window;
    // Declared last because it is built from the engine and the window; members are destroyed in
    // reverse order, so it also goes before them.
    shell_app::QmlFileDialogs dialogs{engine, &window};
};

} // namespace

TEST_F(QmlFileDialogsTest, ConfirmsWithTheGivenLabelAndAnswersTheChosenFolder)
{
    // The drawn dialog opens in the start folder with its first folder chosen.
    EXPECT_EQ(pickAndPress(QStringLiteral("열기")), workspace.path("start/inner"));
}

TEST_F(QmlFileDialogsTest, ACancelAnswersNone)
{
    EXPECT_EQ(pickAndPress(QStringLiteral("Cancel")), std::nullopt);
    // The dialog is gone with its answer: a second pick shows a new one.
    EXPECT_EQ(pickAndPress(QStringLiteral("열기")), workspace.path("start/inner"));
}

TEST_F(QmlFileDialogsTest, SaveSuggestsTheNameInTheDocumentsFolderAndOffersTheTypeGroup)
{
    auto saving = SharedOperation<std::optional<QString>>(
        dialogs.saveFile(QStringLiteral("varnel-account.json"), shell_app::FileTypeGroup{QStringLiteral("JSON"), {QStringLiteral("json")}}));
    // Qt 6.4's drawn dialog confirms with "Open" in every mode.
    QObject* confirm = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (confirm = shownButton(window.contentItem(), QStringLiteral("Open"))) != nullptr; }));
    // The filter text joins the group's name and its patterns: JSON with the extension json
    // becomes `JSON (*.json)`.
    EXPECT_NE(shownWithText(window.contentItem(), QStringLiteral("JSON (*.json)")), nullptr);
    QObject* name = shownWithText(window.contentItem(), QStringLiteral("varnel-account.json"));
    ASSERT_NE(name, nullptr);
    // The item was found by its text alone, so the object name proves that it is the name field
    // and not another item with the same text.
    EXPECT_EQ(name->objectName(), u"fileNameTextField");
    QMetaObject::invokeMethod(confirm, "clicked");
    // The expected folder comes from the same standard location, so the test does not depend on
    // the user's home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(runTask(saving.future()), QDir(documents).filePath(QStringLiteral("varnel-account.json")));
}

TEST_F(QmlFileDialogsTest, ACancelledSaveAnswersNone)
{
    auto saving = SharedOperation<std::optional<QString>>(
        dialogs.saveFile(QStringLiteral("usage.csv"), shell_app::FileTypeGroup{QStringLiteral("CSV"), {QStringLiteral("csv")}}));
    // Only the cancel path is followed here, so the suggested name and the type group do not
    // affect the result.
    QObject* cancel = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (cancel = shownButton(window.contentItem(), QStringLiteral("Cancel"))) != nullptr; }));
    QMetaObject::invokeMethod(cancel, "clicked");
    EXPECT_EQ(runTask(saving.future()), std::nullopt);
}

TEST_F(QmlFileDialogsTest, OpenFileConfirmsWithTheGivenLabelAndACancelAnswersNone)
{
    workspace.write("imports/shared.env", "A=1\n");
    auto opening = SharedOperation<std::optional<QString>>(dialogs.openFile(workspace.path("imports"), QStringLiteral(".env 가져오기")));
    // This wait is itself the check of the label, since the button is looked up by that text. The
    // dialog is then cancelled, so no chosen file is tested.
    ASSERT_TRUE(pumpUntil([&] { return shownButton(window.contentItem(), QStringLiteral(".env 가져오기")) != nullptr; }));
    QObject* cancel = shownButton(window.contentItem(), QStringLiteral("Cancel"));
    ASSERT_NE(cancel, nullptr);
    QMetaObject::invokeMethod(cancel, "clicked");
    EXPECT_EQ(runTask(opening.future()), std::nullopt);
}

TEST_F(QmlFileDialogsTest, OpenFileOfTypeListsOnlyTheTypeGroupAndACancelAnswersNone)
{
    auto opening = SharedOperation<std::optional<QString>>(dialogs.openFileOfType(
        shell_app::FileTypeGroup{QStringLiteral("PNG / JPEG"), {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")}}));
    QObject* cancel = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (cancel = shownButton(window.contentItem(), QStringLiteral("Cancel"))) != nullptr; }));
    // Three extensions are listed in the order given, inside one pair of brackets. The check is on
    // this filter text, not on the files shown.
    EXPECT_NE(shownWithText(window.contentItem(), QStringLiteral("PNG / JPEG (*.png *.jpg *.jpeg)")), nullptr);
    QMetaObject::invokeMethod(cancel, "clicked");
    EXPECT_EQ(runTask(opening.future()), std::nullopt);
}
