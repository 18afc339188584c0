// A person's first session in a real X window (the xcb platform, under xvfb-run): the app the
// builder makes over a temporary git folder, driven only by mouse clicks and key presses on items
// found by their keys. The window saves a picture after each step under screenshots/ for a person
// to look at. Skipped on every other platform (the plain offscreen run).
//
// The menu bar with its window-wide shortcuts is the host program's and is not in this binary; the
// session stands in for it with the menus the workbench sends over the menu channel, so Ctrl+S goes
// the way it goes in the program: key, shortcut, "select", the workbench's command.

#include "varnel/workbench/varnel_workbench_builder.h"

#include "varnel/app_state/varnel_ade_app.h"
#include "varnel/renewed_shell/renewed_workbench_actions.h"
#include "varnel/renewed_shell/varnel_renewed_shell_view.h"
#include "varnel/tests/workbench/built_workbench_fixture.h"
#include "varnel/tests/workbench/warning_log.h"
#include "varnel/workbench/varnel_workbench_state.h"

#include "base/async.h"
#include "settings_app/trust/confirm_workspace_trust.h"
#include "shell_app/menu/native_shell_menu.h"
#include "terminal_app/session/terminal_session_manager.h"
#include "ui/file_tree/varnel_file_tree_state.h"
#include "ui/icons/register_varnel_icons.h"
#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QDir>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QProcess>
#include <QQmlComponent>
#include <QShortcut>
#include <QTest>

namespace varnel::app::testing {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;

constexpr auto kPatience = 30s;

class FirstSessionOnXcbTest : public BuiltWorkbenchFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs in a real X window only (QT_QPA_PLATFORM=xcb under xvfb-run)";
        VarnelAdeAppFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        git({QStringLiteral("init"), QStringLiteral("-q")});
        write(QStringLiteral("README.md"), "# shop\n");
        write(QStringLiteral("lib/shop.txt"), "사과\n배\n");
        git({QStringLiteral("add"), QStringLiteral(".")});
        git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("first")});
        playTheHostsMenuBar();
        // As the program does at its start, before the window lays out any text.
        ui::VarnelFonts::install();
        makeScene(QSize(1280, 800));
        scene->setDark(true);
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        // The window as the failing step left it.
        if (HasFailure() && scene)
            screenshot(QStringLiteral("failed"));
        shortcuts.clear();
        BuiltWorkbenchFixture::TearDown();
        shell_app::NativeShellMenu::resetForTests();
        // Anything a view printed for a fault, from the start to the tear-down, fails the session.
        EXPECT_EQ(workbench_testing::WarningLog::viewFaults(workbench_testing::WarningLog::lines()), QStringList{});
    }

    // Every menu item with a key gets a window-wide shortcut that picks the item, as the host's menu
    // bar does; the set is replaced whenever the workbench sends another.
    void playTheHostsMenuBar()
    {
        shell_app::NativeShellMenu::resetForTests();
        shell_app::NativeShellMenu::useRouters(&toHost, &toApp);
        toHost.setHandler(shell_app::kNativeMenuChannel, [this](QString method, Json menus) -> QCoro::Task<Json> {
            if (method == QLatin1String("setMenus"))
                bindKeys(menus);
            co_return Json();
        });
    }
    void bindKeys(const Json& menus)
    {
        shortcuts.clear();
        if (!scene)
            return;
        for (const Json& menu : menus) {
            for (const Json& item : menu.value("items", Json::array())) {
                const QString key = fromStd(item.value("key", std::string()));
                if (item.contains("separator") || key.isEmpty())
                    continue;
                QString sequence;
                for (const Json& modifier : item.value("modifiers", Json::array())) {
                    const std::string name = modifier.get<std::string>();
                    sequence += name == "option" ? QStringLiteral("Alt+") : name == "shift" ? QStringLiteral("Shift+") : QStringLiteral("Ctrl+");
                }
                auto shortcut = std::make_unique<QShortcut>(QKeySequence(sequence + key.toUpper()), &scene->window());
                shortcut->setEnabled(item.value("enabled", false));
                const QString id = fromStd(item.value("id", std::string()));
                QObject::connect(shortcut.get(), &QShortcut::activated, [this, id] {
                    picked << id;
                    detach(
                        [](core::MethodChannelRouter& router, QString chosen) -> QCoro::Task<void> {
                            co_await router.invoke(shell_app::kNativeMenuChannel, QStringLiteral("select"), toStd(chosen));
                        }(toApp, id),
                        QStringLiteral("a menu key"));
                });
                shortcuts.push_back(std::move(shortcut));
            }
        }
    }

    // Lets the window live (events, frames, the scene's clock) until `done` holds, for at most the
    // patience of a slow machine.
    bool waitFor(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > std::chrono::milliseconds(kPatience).count())
                return false;
            scene->step(16ms);
            QTest::qWait(10);
        }
        return true;
    }
    // The keyed item when it and every item above it are visible.
    QQuickItem* shown(const QString& key) const { return shownItem(scene->item(key)); }
    static QQuickItem* shownItem(QQuickItem* item)
    {
        for (QQuickItem* up = item; up; up = up->parentItem())
            if (!up->isVisible() || up->opacity() == 0)
                return nullptr;
        return item && item->width() > 0 && item->height() > 0 ? item : nullptr;
    }
    QQuickItem* waitShown(const QString& key)
    {
        QQuickItem* found = nullptr;
        waitFor([&] { return (found = shown(key)) != nullptr; });
        return found;
    }
    // The option of the keyed choice row whose label reads `label`.
    QQuickItem* optionLabelled(const QString& rowKey, const QString& label) const
    {
        QQuickItem* row = shown(rowKey);
        return row ? optionIn(row, label) : nullptr;
    }
    static QQuickItem* optionIn(QQuickItem* under, const QString& label)
    {
        if (under->objectName().startsWith(QStringLiteral("varnel.vexa_kit.toggleGroup.option.")) && holdsText(under, label))
            return under;
        for (QQuickItem* child : under->childItems())
            if (QQuickItem* found = optionIn(child, label))
                return found;
        return nullptr;
    }
    static bool holdsText(QQuickItem* under, const QString& text)
    {
        if (under->property("text").toString() == text)
            return true;
        const QList<QQuickItem*> children = under->childItems();
        return std::any_of(children.begin(), children.end(), [&](QQuickItem* child) { return holdsText(child, text); });
    }
    // Opens the keyed item's menu and clicks the row that reads `label`.
    bool pickFromMenu(const QString& key, const QString& label)
    {
        if (!click(key))
            return false;
        return clickOn([&] { return menuRow(scene->window().contentItem(), label); });
    }
    QQuickItem* menuRow(QQuickItem* under, const QString& label) const
    {
        if (under->objectName() == QLatin1String("varnel.vexa_kit.menu.row") && under->property("text").toString() == label
            && shownItem(under))
            return under;
        for (QQuickItem* child : under->childItems())
            if (QQuickItem* found = menuRow(child, label))
                return found;
        return nullptr;
    }
    // The count on the navigation pane's source-control tab (drawn while its tab strip shows).
    QString badgeOfSourceControlTab() const
    {
        QQuickItem* badge = scene->item(QStringLiteral("varnel.navigation.tab.source_control.badge"));
        return badge ? badge->property("label").toString() : QString();
    }
    // Whether the keyboard goes to the keyed item or an item inside it.
    bool hasFocusIn(const QString& key) const
    {
        QQuickItem* item = scene->item(key);
        for (QQuickItem* focused = scene->window().activeFocusItem(); item && focused; focused = focused->parentItem())
            if (focused == item)
                return true;
        return false;
    }
    QPoint centreOf(QQuickItem* item) const { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }
    // The pointer brought over the item first, as a hand does (the X server's own pointer too, whose
    // position the window hears from the server), and a few frames to take it in.
    void pointAt(QPoint at)
    {
        QCursor::setPos(scene->window().mapToGlobal(at));
        QTest::mouseMove(&scene->window(), at);
        for (int i = 0; i < 5; ++i) {
            scene->step(16ms);
            QTest::qWait(10);
        }
    }
    bool hover(const QString& key)
    {
        QQuickItem* item = waitShown(key);
        if (item)
            pointAt(centreOf(item));
        return item != nullptr;
    }
    // A left click in the middle of the item `find` gives once it is on screen, found again after the
    // pointer came (views may rebuild under it).
    bool clickOn(const std::function<QQuickItem*()>& find, bool twice = false)
    {
        return waitFor([&] {
            QQuickItem* item = find();
            if (!item)
                return false;
            pointAt(centreOf(item));
            if (!(item = find()))
                return false;
            if (twice)
                QTest::mouseDClick(&scene->window(), Qt::LeftButton, Qt::NoModifier, centreOf(item));
            else
                QTest::mouseClick(&scene->window(), Qt::LeftButton, Qt::NoModifier, centreOf(item));
            return true;
        });
    }
    bool click(const QString& key) { return clickOn([&] { return shown(key); }); }
    // Clicks (twice: double-clicks) the keyed item until `done` holds, as a person clicks again when
    // the first click went by unnoticed (the window still settling, the item rebuilt under it).
    bool clickUntil(const std::function<QQuickItem*()>& find, const std::function<bool()>& done, bool twice = false)
    {
        QElapsedTimer clock;
        clock.start();
        bool clicked = false;
        while (clock.elapsed() < std::chrono::milliseconds(kPatience).count()) {
            // An item gone after a click has usually done its work (a commit empties its own box): its
            // outcome may still be on its way on a busy machine.
            if (!clickOn(find, twice))
                return clicked && waitFor(done);
            clicked = true;
            for (int i = 0; i < 60 && !done(); ++i) {
                scene->step(16ms);
                QTest::qWait(10);
            }
            if (done())
                return true;
        }
        return false;
    }
    bool clickUntil(const QString& key, const std::function<bool()>& done, bool twice = false)
    {
        return clickUntil([this, key] { return shown(key); }, done, twice);
    }
    // Each character as a key of its own carrying its text, as a keyboard (or a composing input
    // method's commit of one syllable) gives it.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            if (c == QLatin1Char('\n')) {
                QTest::keyClick(&scene->window(), Qt::Key_Return);
                continue;
            }
            QTest::sendKeyEvent(QTest::Press, &scene->window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, &scene->window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // The text the keyed item shows: its own, or that of the first item inside it with one.
    QString textOf(const QString& key) const
    {
        QQuickItem* item = shown(key);
        return item ? textIn(item) : QString();
    }
    static QString textIn(QQuickItem* item)
    {
        for (const char* name : {"text", "label"}) {
            const QVariant value = item->property(name);
            if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
                return value.toString();
        }
        for (QQuickItem* child : item->childItems())
            if (const QString text = textIn(child); !text.isEmpty())
                return text;
        return {};
    }
    void screenshot(const QString& name)
    {
        for (int i = 0; i < 3; ++i) {
            scene->step(100ms);
            QTest::qWait(20);
        }
        QDir().mkpath(QStringLiteral("screenshots"));
        EXPECT_TRUE(scene->grab().save(QStringLiteral("screenshots/first_session_xcb_%1.png").arg(name)));
    }

    // The window at rest in the code view over the folder, its tree read and its git status too.
    void startInTheCodeView()
    {
        buildApp();
        QQuickWindow& window = scene->window();
        window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(waitFor([&] { return window.isActive(); })) << "the X server gave the window no focus";
        ASSERT_TRUE(waitShown(QStringLiteral("varnel.shell.workbench")));
        ASSERT_TRUE(clickUntil([&] { return optionLabelled(QStringLiteral("varnel.top_bar.mode"), QStringLiteral("코드")); },
                               [&] { return bench->mode() == VarnelShellMode::code; }));
        ASSERT_TRUE(waitShown(QStringLiteral("varnel.tree.node.README.md"))) << "the explorer lists the folder";
        ASSERT_TRUE(waitFor([&] { return !bench->gitLoading(); }));
    }
    // What the person picks from the host's menu bar: the item's "select" on the channel.
    void pickMenuItem(const QString& id)
    {
        picked << id;
        varnel::testing::runTask(toApp.invoke(shell_app::kNativeMenuChannel, QStringLiteral("select"), toStd(id)));
    }
    // Where the keyed item lies in the window.
    QRectF rectOf(const QString& key) const
    {
        QQuickItem* item = shown(key);
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }
    ui::VarnelFileTreeState* fileTree() const
    {
        QQuickItem* tree = scene->item(QStringLiteral("varnel.ui.fileTree.tree"));
        return tree && tree->parentItem() ? tree->parentItem()->findChild<ui::VarnelFileTreeState*>() : nullptr;
    }
    // What is typed before the shell has set up its line editing can be thrown away with the
    // terminal's pending input, so a person (and this walk) types once the prompt is there.
    bool waitForPrompt()
    {
        return waitFor([&] { return !terminalText().trimmed().isEmpty(); });
    }
    // Every line the first terminal shows, scrollback included.
    QString terminalText() const
    {
        terminal_app::TerminalSessionManager* terminals = bench->terminals();
        if (!terminals || terminals->entries().isEmpty() || !terminals->entries().first()->session())
            return {};
        return terminals->entries().first()->session()->terminal().text();
    }

    core::MethodChannelRouter toHost;
    core::MethodChannelRouter toApp;
    std::vector<std::unique_ptr<QShortcut>> shortcuts;
    QStringList picked;
    workbench_testing::WarningLog warnings{true};
};

TEST_F(FirstSessionOnXcbTest, APersonOpensTypesSavesSearchesAndOpensATerminalByMouseAndKeys)
{
    // The code view from the top bar's view switch.
    ASSERT_NO_FATAL_FAILURE(startInTheCodeView());
    QQuickWindow& window = scene->window();
    screenshot(QStringLiteral("2_code"));

    // A file from the explorer.
    ASSERT_TRUE(clickUntil(QStringLiteral("varnel.tree.node.README.md"),
                           [&] { return bench->buffers()->find(QStringLiteral("README.md")) != nullptr; }));
    ASSERT_TRUE(waitShown(QStringLiteral("varnel.editor.body"))) << "the file opens in the editor";
    screenshot(QStringLiteral("3_opened"));

    // Typed at its end.
    ASSERT_TRUE(clickUntil(QStringLiteral("varnel.editor.body"), [&] { return hasFocusIn(QStringLiteral("varnel.editor.body")); }))
        << "the click gives the editor the keyboard";
    QTest::keyClick(&window, Qt::Key_End, Qt::ControlModifier);
    type(QStringLiteral("과일 가게\n"));
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("varnel.top_bar.save_status")) == QStringLiteral("변경됨"); }))
        << textOf(QStringLiteral("varnel.top_bar.save_status")).toStdString();
    screenshot(QStringLiteral("4_typed"));

    // Saved by its key.
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("varnel.status_bar.save_state_cell")) == QStringLiteral("저장됨"); }))
        << "picked: " << picked.join(u',').toStdString() << ", cell: "
        << textOf(QStringLiteral("varnel.status_bar.save_state_cell")).toStdString();
    EXPECT_EQ(read(QStringLiteral("README.md")), QByteArray("# shop\n과일 가게\n"));
    screenshot(QStringLiteral("5_saved"));

    // The source-control panel, from the menu of the explorer's header (its actions show under the
    // pointer): one change, on the navigation's source-control tab and in the panel.
    ASSERT_TRUE(hover(QStringLiteral("varnel.explorer.header")));
    ASSERT_TRUE(pickFromMenu(QStringLiteral("varnel.explorer.more_button"), QStringLiteral("소스 제어")));
    ASSERT_TRUE(waitShown(QStringLiteral("varnel.workbench.git_panel")));
    EXPECT_TRUE(waitFor([&] { return textOf(QStringLiteral("varnel.source_control.changed_count")) == QStringLiteral("변경 1"); }))
        << textOf(QStringLiteral("varnel.source_control.changed_count")).toStdString();
    EXPECT_EQ(badgeOfSourceControlTab(), QStringLiteral("1"));
    screenshot(QStringLiteral("6_source_control"));
    ASSERT_TRUE(pickFromMenu(QStringLiteral("varnel.source_control.more"), QStringLiteral("탐색기")));
    ASSERT_TRUE(waitShown(QStringLiteral("varnel.explorer.header")));

    // A search of the files' contents from the explorer: its find action shows the find block, whose
    // mode switch turns to the contents; the hit opened by a double click.
    ASSERT_TRUE(hover(QStringLiteral("varnel.explorer.header")));
    ASSERT_TRUE(click(QStringLiteral("varnel.explorer.find_button")));
    ASSERT_TRUE(click(QStringLiteral("varnel.explorer.mode.content")));
    ASSERT_TRUE(waitFor([&] { return bench->explorerFindMode() == search_app::ExplorerFindMode::content; }))
        << "the mode switch took the click";
    ASSERT_TRUE(clickUntil(QStringLiteral("varnel.search.query_field"), [&] { return hasFocusIn(QStringLiteral("varnel.search.query_field")); }));
    type(QStringLiteral("배\n"));
    ASSERT_TRUE(waitShown(QStringLiteral("varnel.search.result_row.0"))) << "the search finds the line";
    screenshot(QStringLiteral("7_search"));
    ASSERT_TRUE(clickUntil(
        QStringLiteral("varnel.search.result_row.0"),
        [&] {
            QQuickItem* tab = shown(QStringLiteral("varnel.editor.tab.file:lib/shop.txt"));
            return tab && tab->property("active").toBool();
        },
        true))
        << "the hit's file is the active tab";
    screenshot(QStringLiteral("8_search_hit"));

    // A terminal: the bottom pane by the View menu's key, a shell from its new-terminal button.
    QTest::keyClick(&window, Qt::Key_QuoteLeft, Qt::ControlModifier);
    ASSERT_TRUE(clickUntil(QStringLiteral("varnel.terminal.new_terminal_button"),
                           [&] { return shown(QStringLiteral("varnel.terminal.session_tab")) || bench->runningSessionCount() > 0; }));
    ASSERT_TRUE(waitFor([&] { return bench->runningSessionCount() == 1; })) << "a shell runs";
    ASSERT_TRUE(clickUntil(QStringLiteral("varnel.terminal.view"), [&] { return hasFocusIn(QStringLiteral("varnel.terminal.view")); }));
    // What is typed reaches the shell, which runs it in the folder.
    ASSERT_TRUE(waitForPrompt()) << "the shell shows no prompt";
    type(QStringLiteral("echo 첫 세션 > first.txt\n"));
    EXPECT_TRUE(waitFor([&] { return read(QStringLiteral("first.txt")) == QByteArray("첫 세션\n"); })) << terminalText().toStdString();
    screenshot(QStringLiteral("9_terminal"));
}

TEST_F(FirstSessionOnXcbTest, KeysGoWhereThePersonLooksThePanelsComeBackAndGitWritesPrintNothing)
{
    write(QStringLiteral("lib/new.txt"), "새 파일\n");
    ASSERT_NO_FATAL_FAILURE(startInTheCodeView());
    QQuickWindow& window = scene->window();

    // The right panel and the chat view, each switched on and back: the editor takes its place again.
    ASSERT_TRUE(clickUntil(QStringLiteral("varnel.tree.node.README.md"),
                           [&] { return bench->buffers()->find(QStringLiteral("README.md")) != nullptr; }));
    ASSERT_TRUE(waitShown(QStringLiteral("varnel.editor.body")));
    screenshot(QStringLiteral("walk_1_editor"));
    const QRectF editor = rectOf(QStringLiteral("varnel.workbench.editor_stack"));
    ASSERT_FALSE(editor.isEmpty());
    ASSERT_TRUE(clickUntil(QStringLiteral("varnel.top_bar.right_panel"), [&] { return bench->rightPanelShown(); }));
    ASSERT_TRUE(waitFor([&] { return rectOf(QStringLiteral("varnel.workbench.editor_stack")).width() < editor.width(); }));
    ASSERT_TRUE(clickUntil([&] { return optionLabelled(QStringLiteral("varnel.top_bar.mode"), QStringLiteral("대화")); },
                           [&] { return bench->mode() == VarnelShellMode::chat; }));
    ASSERT_TRUE(clickUntil([&] { return optionLabelled(QStringLiteral("varnel.top_bar.mode"), QStringLiteral("코드")); },
                           [&] { return bench->mode() == VarnelShellMode::code; }));
    ASSERT_TRUE(clickUntil(QStringLiteral("varnel.top_bar.right_panel"), [&] { return !bench->rightPanelShown(); }));
    EXPECT_TRUE(waitFor([&] { return rectOf(QStringLiteral("varnel.workbench.editor_stack")) == editor; }))
        << "the editor is at " << rectOf(QStringLiteral("varnel.workbench.editor_stack")).width() << " wide, was " << editor.width();
    EXPECT_EQ(rectOf(QStringLiteral("varnel.workspace.side_panel")), QRectF()) << "the closed right panel shows nothing";
    screenshot(QStringLiteral("walk_2_panels_back"));

    // From the editor, find in files by its key: what is typed next is the query, without a click.
    ASSERT_TRUE(clickUntil(QStringLiteral("varnel.editor.body"), [&] { return hasFocusIn(QStringLiteral("varnel.editor.body")); }));
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(waitFor([&] { return hasFocusIn(QStringLiteral("varnel.search.query_field")); })) << "picked: " << picked.join(u',').toStdString();
    type(QStringLiteral("배\n"));
    ASSERT_TRUE(waitShown(QStringLiteral("varnel.search.result_row.0"))) << "the typed query finds the line";
    screenshot(QStringLiteral("walk_3_find_in_files"));

    // The explorer by its key: the arrows move its selection.
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    ui::VarnelFileTreeState* tree = fileTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(waitFor([&] { return tree->focusNode() && tree->focusNode()->hasFocus(); })) << "the tree has the keys";
    // The opened file's row is the last one: up, then down again.
    const int before = tree->cursor();
    ASSERT_GT(before, 0);
    QTest::keyClick(&window, Qt::Key_Up);
    EXPECT_TRUE(waitFor([&] { return tree->cursor() == before - 1; })) << "the cursor stayed at " << tree->cursor();
    QTest::keyClick(&window, Qt::Key_Down);
    EXPECT_TRUE(waitFor([&] { return tree->cursor() == before; })) << "the cursor stayed at " << tree->cursor();
    screenshot(QStringLiteral("walk_4_explorer_keys"));

    // The bottom pane by its key and a new terminal from its button: the keys reach the shell.
    QTest::keyClick(&window, Qt::Key_QuoteLeft, Qt::ControlModifier);
    ASSERT_TRUE(clickUntil(QStringLiteral("varnel.terminal.new_terminal_button"), [&] { return bench->runningSessionCount() > 0; }));
    ASSERT_TRUE(waitFor([&] { return hasFocusIn(QStringLiteral("varnel.terminal.view")); })) << "the new terminal has the keys";
    ASSERT_TRUE(waitForPrompt()) << "the shell shows no prompt";
    type(QStringLiteral("echo ok\n"));
    EXPECT_TRUE(waitFor([&] { return terminalText().split(u'\n').contains(QStringLiteral("ok")); })) << terminalText().toStdString();
    screenshot(QStringLiteral("walk_5_terminal"));

    // From the terminal, the same two commands from the menu bar.
    pickMenuItem(QStringLiteral("search.workspace"));
    EXPECT_TRUE(waitFor([&] { return hasFocusIn(QStringLiteral("varnel.search.query_field")); }));
    pickMenuItem(QStringLiteral("view.navigation"));
    EXPECT_TRUE(waitFor([&] { return tree->focusNode() && tree->focusNode()->hasFocus(); }));

    // From the chat view, the find key brings the code view back with the query field taking the keys.
    ASSERT_TRUE(clickUntil([&] { return optionLabelled(QStringLiteral("varnel.top_bar.mode"), QStringLiteral("대화")); },
                           [&] { return bench->mode() == VarnelShellMode::chat; }));
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(waitFor([&] { return bench->mode() == VarnelShellMode::code && hasFocusIn(QStringLiteral("varnel.search.query_field")); }));

    // The source-control panel from the branch chip: "+" stages at once, "-" unstages, and a commit
    // of what is staged empties the list of that file.
    ASSERT_TRUE(click(QStringLiteral("varnel.top_bar.branch")));
    const QString stage = QStringLiteral("varnel.git.stage.lib/new.txt");
    ASSERT_TRUE(waitShown(stage));
    ASSERT_TRUE(clickUntil(stage, [&] { return textOf(QStringLiteral("varnel.git.staged_count")) == QStringLiteral("스테이지 1개"); }))
        << textOf(QStringLiteral("varnel.git.staged_count")).toStdString();
    ASSERT_TRUE(clickUntil(stage, [&] { return textOf(QStringLiteral("varnel.git.staged_count")) == QStringLiteral("스테이지 0개"); }));
    ASSERT_TRUE(clickUntil(stage, [&] { return textOf(QStringLiteral("varnel.git.staged_count")) == QStringLiteral("스테이지 1개"); }));
    ASSERT_TRUE(clickUntil(QStringLiteral("varnel.git.message"), [&] { return hasFocusIn(QStringLiteral("varnel.git.message")); }));
    type(QStringLiteral("새 파일"));
    ASSERT_TRUE(clickUntil(QStringLiteral("varnel.git.commit"), [&] { return !shown(stage); }))
        << "message: " << textOf(QStringLiteral("varnel.git.message")).toStdString()
        << ", staged: " << textOf(QStringLiteral("varnel.git.staged_count")).toStdString()
        << ", read failure: " << textOf(QStringLiteral("varnel.git.read_failure")).toStdString()
        << ", commit button: " << textOf(QStringLiteral("varnel.git.commit")).toStdString();
    QProcess log;
    log.setWorkingDirectory(folder.path());
    log.start(QStringLiteral("git"), {QStringLiteral("log"), QStringLiteral("--format=%s")});
    ASSERT_TRUE(log.waitForFinished());
    EXPECT_EQ(log.readAllStandardOutput(), QByteArray("새 파일\nfirst\n"));
    screenshot(QStringLiteral("walk_6_committed"));
}

} // namespace
} // namespace varnel::app::testing
