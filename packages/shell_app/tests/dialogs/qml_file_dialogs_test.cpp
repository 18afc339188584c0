#include "shell_app/dialogs/qml_file_dialogs.h"

#include "base/async.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

using namespace varnel;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// The shown button with this text, anywhere in the window's scene.
QObject* shownButton(QQuickItem* item, const QString& text)
{
    if (item->inherits("QQuickAbstractButton") && item->isVisible() && item->property("text").toString() == text)
        return item;
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        if (QObject* found = shownButton(child, text))
            return found;
    return nullptr;
}

// Offscreen there is no platform dialog, so Qt Quick draws its own in the window.
class QmlFileDialogsTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        workspace.write("start/inner/file.txt", "x");
        window.resize(800, 600);
        window.show();
    }
    // Picks from the start folder and presses the button with `text` once the dialog shows it.
    std::optional<QString> pickAndPress(const QString& text)
    {
        auto picking = SharedOperation<std::optional<QString>>(dialogs.pickFolder(workspace.path("start"), QStringLiteral("열기")));
        QObject* button = nullptr;
        if (!pumpUntil([&] { return (button = shownButton(window.contentItem(), text)) != nullptr; }))
            throw std::runtime_error("the dialog shows no button " + text.toStdString());
        QMetaObject::invokeMethod(button, "clicked");
        return runTask(picking.future());
    }

    QQmlEngine engine;
    QQuickWindow window;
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
