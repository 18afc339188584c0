/*
 * Places the terminal view in a Qt Quick window and checks its grid size, key handling, painted
 * colours and focus. A scripted handle records the resizes and bytes that travel from the view
 * through the session to the child, while a real shell supplies output for a grabbed picture. The
 * focus test needs no session at all.
 */
#include "terminal_app/view/varnel_xterm_view.h"

#include "base/testing/run_task.h"
#include "terminal/backend/pty_terminal_backend.h"
#include "terminal/testing/real_pty_launcher.h"
#include "terminal/testing/scripted_pty_handle.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QQuickWindow>
#include <gtest/gtest.h>

using namespace varnel;
using namespace std::chrono_literals;
using terminal::PtyTerminalBackend;
using terminal::VarnelXtermSession;
using terminal_app::VarnelXtermView;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// Scans until one pixel differs by less than 24 in each of red, green and blue. The tolerance
// matters because smoothed glyph edges blend text with the background; alpha is ignored.
bool hasColourNear(const QImage& image, QColor wanted)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - wanted.red()) < 24 && std::abs(c.green() - wanted.green()) < 24
                && std::abs(c.blue() - wanted.blue()) < 24)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(VarnelXtermView, GridFollowsTheItemSizeAndKeysReachTheChild)
{
    auto handle = std::make_shared<terminal::testing::ScriptedPtyHandle>();
    VarnelXtermSession session(PtyTerminalBackend::over(handle));
    QQuickWindow window;
    window.resize(400, 200);
    // The session and window are declared before the view, so they outlive the view that refers to
    // them.
    VarnelXtermView view(window.contentItem());
    view.setSize(QSizeF(400, 200));
    view.setSession(&session);
    const QSizeF cell = view.cellSize();
    ASSERT_GT(cell.width(), 0);
    // A factor of 1.2 on 13 gives 15.6, rounded up to 16.
    EXPECT_DOUBLE_EQ(cell.height(), std::ceil(13 * 1.2));
    // The grid loses 16 pixels of width and 8 of height before dividing, and a partial cell is
    // dropped. With cells 16 high, 200 pixels give 192 / 16 = 12 rows.
    EXPECT_EQ(session.terminal().columns(), int((400 - 16) / cell.width()));
    EXPECT_EQ(session.terminal().rows(), int((200 - 8) / cell.height()));
    ASSERT_FALSE(handle->resizes.isEmpty());
    // The handle records rows first, then columns.
    EXPECT_EQ(handle->resizes.last(), std::make_pair(session.terminal().rows(), session.terminal().columns()));
    EXPECT_EQ(session.theme(), view.theme());

    QKeyEvent ctrlC(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    QCoreApplication::sendEvent(&view, &ctrlC);
    EXPECT_TRUE(ctrlC.isAccepted());
    // A key with the Meta modifier stays unaccepted, which leaves it to other handlers. The bytes
    // written at the end must therefore hold the control character alone.
    QKeyEvent superC(QEvent::KeyPress, Qt::Key_C, Qt::MetaModifier, QStringLiteral("c"));
    QCoreApplication::sendEvent(&view, &superC);
    EXPECT_FALSE(superC.isAccepted());
    EXPECT_EQ(handle->written, QByteArray("\x03"));
}

TEST(VarnelXtermView, ShowsARealPromptWithColouredOutput)
{
    auto launcher = terminal::testing::realPtyLauncher();
    // Code 31 paints red text and 44 a blue background, which the picture is later searched for.
    // The exec then replaces the shell with an interactive one whose prompt is fixed, so the wait
    // below has known text to look for.
    auto request = terminal::testing::bashRequest(QStringLiteral(
        "printf '\\033[31mred\\033[0m \\033[1;32mbold green\\033[0m \\033[44;97m blue \\033[0m 한글 터미널\\n';"
        " PS1='varnel$ ' exec bash --norc --noprofile -i"));
    auto backend = runTask(PtyTerminalBackend::start(*launcher, request));
    VarnelXtermSession session(backend);
    QQuickWindow window;
    window.resize(720, 240);
    VarnelXtermView view(window.contentItem());
    view.setSize(QSizeF(720, 240));
    view.setSession(&session);
    window.show();
    ASSERT_TRUE(pumpUntil([&] { return session.terminal().text().contains(QStringLiteral("varnel$")); }))
        << session.terminal().text().toStdString();
    backend->write(QStringLiteral("echo hello from varnel\r"));
    // The text appears once in the echoed command line and once in its output, so two matches mean
    // the command has run.
    ASSERT_TRUE(pumpUntil([&] { return session.terminal().text().count(QStringLiteral("hello from varnel")) >= 2; }));
    // The condition never holds, so this just runs the event loop for 100 ms, giving the scene
    // time to paint the latest text before the grab.
    pumpUntil([] { return false; }, 100ms);

    const QImage shot = window.grabWindow();
    ASSERT_FALSE(shot.isNull());
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    // Saved ahead of the colour checks, the picture is there to look at even when they fail.
    shot.save(folder + QStringLiteral("/terminal_view.png"));
    const auto& theme = view.theme();
    EXPECT_TRUE(hasColourNear(shot, QColor::fromRgba(theme.normal[1]))) << "red text";
    EXPECT_TRUE(hasColourNear(shot, QColor::fromRgba(theme.normal[4]))) << "blue background";
    EXPECT_TRUE(hasColourNear(shot, QColor::fromRgba(theme.background)));
    runTask(session.dispose());
}

TEST(VarnelXtermView, TakesTheKeysWhenItEntersTheWindowAndWhenItsPaneIsShownAgain)
{
    QQuickWindow window;
    window.resize(400, 200);
    QQuickItem other(window.contentItem());
    QQuickItem pane(window.contentItem());
    other.setFlag(QQuickItem::ItemIsFocusScope);
    pane.setVisible(false);
    // Added while its pane is hidden, it leaves the keys where they are.
    VarnelXtermView view(&pane);
    // Moving the focus to another item first makes the later gain attributable to showing the
    // pane.
    other.forceActiveFocus();
    EXPECT_FALSE(view.hasActiveFocus());
    pane.setVisible(true);
    EXPECT_TRUE(view.hasActiveFocus()) << "shown, it takes the keys";

    // Hidden and shown again after the keys went elsewhere, it takes them back.
    pane.setVisible(false);
    other.forceActiveFocus();
    pane.setVisible(true);
    EXPECT_TRUE(view.hasActiveFocus());

    // Without the autofocus flag it does not.
    view.setAutofocus(false);
    pane.setVisible(false);
    other.forceActiveFocus();
    pane.setVisible(true);
    EXPECT_FALSE(view.hasActiveFocus());

    // A new view entering a shown pane takes the keys.
    VarnelXtermView added;
    added.setParentItem(&pane);
    EXPECT_TRUE(added.hasActiveFocus());
}
