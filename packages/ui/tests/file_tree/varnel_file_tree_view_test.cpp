// The file tree in a window over a fake explorer listing: rows by their keys, taps and toggles
// reaching the explorer, keys from the focused tree moving the cursor with the list following it,
// the unreadable folder's reason, the empty tree, and a screenshot.

#include "ui/file_tree/varnel_file_tree_state.h"
#include "ui/file_tree/varnel_file_tree_style.h"

#include "ui/icons/register_varnel_icons.h"

#include "base/completer.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

class VarnelFileTreeView : public ::testing::Test {
protected:
    // The tree takes 300 by 160 of a 320 by 180 window. With a row every 36 pixels, fewer than
    // five of the ten rows fit, which is what makes the scrolling test meaningful. Both slot
    // components guard against a null node, so their bindings stay valid until one is set. The
    // icon treats every kind other than "file" as a directory, so the unreadable entry gets a
    // folder icon too.
    vexa_kit::KitScene scene{R"(
        Item {
            VarnelFileTree {
                objectName: "fileTree"
                x: 10; y: 10; width: 300; height: 160
                leading: Component {
                    VarnelFileIcon {
                        property var node
                        name: node ? node.name : ""
                        isDirectory: node ? node.kind !== "file" : false
                    }
                }
                trailing: Component {
                    Text {
                        property var node
                        objectName: node ? "badge." + node.path : ""
                        text: node && node.name.endsWith(".md") ? "M" : ""
                        textFormat: Text.PlainText
                        color: "#E7A719"
                    }
                }
            }
        })",
                             {QStringLiteral("varnel.ui")},
                             {320, 180},
                             QStringLiteral("VarnelTheme.dark")};
    std::shared_ptr<VarnelTreeOutline> outline;
    QHash<QString, QList<VarnelTreeNode>> listing;
    // One entry per callback, in call order, as "load <path>" or "select <path>". Tests compare
    // the whole list, so an extra or missing callback fails them as well.
    QStringList calls;

    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on to look up
        // items in a scene that failed to load.
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // The application's own icons, as it registers them at start.
        registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        // Fixes the row indexes used below: src is 0, locked is 1, and file0.md to file7.md are 2
        // to 9. The reason text carries markup on purpose, so that a test can check it is shown as
        // plain text.
        QList<VarnelTreeNode> top{{QStringLiteral("src"), VarnelNodeKind::directory},
                                  {QStringLiteral("locked"), VarnelNodeKind::unreadable, VarnelChangeStatus::none,
                                   QStringLiteral("<b>권한</b>이 없어 읽을 수 없습니다")}};
        for (int i = 0; i < 8; ++i)
            top.append({QStringLiteral("file%1.md").arg(i), VarnelNodeKind::file});
        // The child is known to the listing but not to the outline, so its row can appear only
        // after the folder has been loaded.
        listing.insert(QStringLiteral("src"), {{QStringLiteral("src/main.cpp"), VarnelNodeKind::file}});
        outline = std::make_shared<VarnelTreeOutline>(top);

        VarnelFileTreeCallbacks callbacks;
        // The result is completed before the task is returned, so loading needs no outside event
        // to finish. A path missing from the listing yields an empty list.
        callbacks.loadChildren = [this](QString path) -> QCoro::Task<QList<VarnelTreeNode>> {
            calls << QStringLiteral("load ") + path;
            Completer<QList<VarnelTreeNode>> done;
            done.complete(listing.value(path));
            return done.future();
        };
        // The tap is reported and the host writes the selection back to the tree.
        callbacks.onSelect = [this](const VarnelTreeNode& node) {
            calls << QStringLiteral("select ") + node.path;
            behaviour()->setSelectedPath(node.path);
        };
        behaviour()->setCallbacks(callbacks);
        behaviour()->setStyle(varnelExplorerTreeStyle());
        behaviour()->setRootLabel(QStringLiteral("workspace"));
        behaviour()->setOutline(outline);
        // Renders once so that tests can look up rows straight away.
        scene.grab();
    }

    VarnelFileTreeState* behaviour() const
    {
        return scene.item(QStringLiteral("fileTree"))->property("behaviour").value<VarnelFileTreeState*>();
    }
    QQuickItem* row(const QString& path) const { return scene.item(QStringLiteral("varnel.tree.node.") + path); }
    QQuickItem* list() const { return scene.item(QStringLiteral("varnel.vexa_kit.tree.list")); }

    // Presses at half the item's width and 14 pixels down, the middle of a row's 28 pixel body
    // without the 8 pixel gap below it. The release reports no buttons held, as Qt expects once
    // the button is up. A null item fails the assertion and leaves this helper, but the calling
    // test carries on.
    void click(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, 14));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        scene.grab();
    }
};

TEST_F(VarnelFileTreeView, ShowsTheRowsByTheirKeysInTheExplorersLook)
{
    ASSERT_NE(row(QStringLiteral("src")), nullptr);
    ASSERT_NE(row(QStringLiteral("file0.md")), nullptr);
    EXPECT_EQ(row(QString()), nullptr) << "the root is hidden";
    EXPECT_EQ(row(QStringLiteral("src"))->height(), 28 + 8);
    // Rows 1 and 2 are neighbours, so their tops differ by one full pitch of 28 + 8.
    EXPECT_EQ(row(QStringLiteral("file0.md"))->y() - row(QStringLiteral("locked"))->y(), 36);
    // The badge takes its name from the node's path, so finding it shows that the tree handed the
    // node to the trailing slot.
    EXPECT_NE(scene.item(QStringLiteral("badge.file0.md")), nullptr);
    QQuickItem* label = row(QStringLiteral("file0.md"))->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.tree.label"));
    ASSERT_NE(label, nullptr);
    const QFont font = label->property("font").value<QFont>();
    EXPECT_EQ(font.family(), QStringLiteral("packages/ui/GeistMono"));
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(label->property("color").value<QColor>(), QColor::fromRgba(0xFFB1B5BA));

    QQuickItem* reason = row(QStringLiteral("locked"))->findChild<QQuickItem*>(QStringLiteral("varnel.ui.fileTree.reason"));
    ASSERT_NE(reason, nullptr);
    EXPECT_TRUE(reason->isVisible());
    EXPECT_EQ(reason->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(reason->property("color").value<QColor>(), QColor::fromRgba(0xFF3A1D22));
    EXPECT_LE(reason->width(), 150);
    // A readable row has the reason item too, but hidden, so visibility is checked rather than
    // existence.
    EXPECT_FALSE(row(QStringLiteral("src"))->findChild<QQuickItem*>(QStringLiteral("varnel.ui.fileTree.reason"))->isVisible());
}

TEST_F(VarnelFileTreeView, TapsSelectAndOpenFoldersThroughTheExplorer)
{
    click(row(QStringLiteral("file1.md")));
    // The exact match also shows that tapping a file loads nothing.
    EXPECT_EQ(calls, QStringList{"select file1.md"});
    EXPECT_EQ(behaviour()->cursor(), 3);
    calls.clear();
    click(row(QStringLiteral("src")));
    // Opening a folder asks for its children without selecting it: the log was cleared, and a
    // select entry would break the match.
    EXPECT_EQ(calls, QStringList{"load src"});
    EXPECT_EQ(behaviour()->cursor(), 0);
    EXPECT_NE(row(QStringLiteral("src/main.cpp")), nullptr);
}

TEST_F(VarnelFileTreeView, KeepsTheCursorRowInViewWhileTheKeysMoveIt)
{
    // Keys reach the tree only while it has focus, so this comes before the first key and is
    // asserted below.
    behaviour()->focusNode()->requestFocus();
    scene.grab();
    ASSERT_TRUE(scene.item(QStringLiteral("fileTree"))->hasActiveFocus());
    scene.key(Qt::Key_Up);
    EXPECT_EQ(list()->property("contentY").toDouble(), 0);
    for (int i = 0; i < 5; ++i)
        scene.key(Qt::Key_Down);
    scene.grab();
    EXPECT_EQ(behaviour()->cursor(), 5);
    // The row's bottom, 5 × 36 + 28, at the viewport's bottom.
    EXPECT_EQ(list()->property("contentY").toDouble(), 5 * 36 + 28 - 160);
    // Moves the cursor from row 5 to row 2, whose top is 2 × 36 = 72. That is below the current
    // offset of 48, so the list has no reason to scroll.
    for (int i = 0; i < 3; ++i)
        scene.key(Qt::Key_Up);
    scene.grab();
    EXPECT_EQ(list()->property("contentY").toDouble(), 5 * 36 + 28 - 160) << "row 2 is still in view";
    // Row 1 starts at 36, above the offset of 48, so the list scrolls back by 12, just enough to
    // show it.
    scene.key(Qt::Key_Up);
    scene.grab();
    EXPECT_EQ(list()->property("contentY").toDouble(), 36) << "row 1's top at the viewport's top";

    // The cursor is on row 1, the unreadable folder. Return selects it and makes no attempt to
    // load it.
    scene.key(Qt::Key_Return);
    EXPECT_EQ(calls, QStringList{"select locked"});
    scene.saveScreenshots(QStringLiteral("varnel_file_tree"));
}

TEST_F(VarnelFileTreeView, RenamesFromARowsMenuAfterTheNextFrameAndOffersItDisabledWhereItCannot)
{
    QQuickItem* tree = scene.item(QStringLiteral("varnel.ui.fileTree.tree"));
    // Walks the visual tree through childItems, since an item's visual parent can differ from its
    // QObject parent. The std::function lets the lambda call itself. With no menu panel in the
    // scene the result is empty.
    const auto menuRows = [&] {
        QList<QQuickItem*> rows;
        QQuickItem* panel = scene.item(QStringLiteral("varnel.vexa_kit.context_menu.menu"));
        const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            for (QQuickItem* child : item->childItems()) {
                if (child->objectName() == QStringLiteral("varnel.vexa_kit.menu.row"))
                    rows << child;
                collect(child);
            }
        };
        if (panel)
            collect(panel);
        return rows;
    };
    // Rename starts a frame after the tap, so events are drained, the clock moves on 16 ms and
    // posted events are delivered. A further 150 ms then passes before the final grab.
    const auto settle = [&] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        scene.step(std::chrono::milliseconds(16));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        scene.grab();
        scene.step(std::chrono::milliseconds(150));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        scene.grab();
    };
    const auto rightClick = [&](const QString& path) {
        const QPointF at = row(path)->mapToScene(QPointF(row(path)->width() / 2, 14));
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &release);
        settle();
    };
    auto* logic = tree->property("logic").value<QObject*>();

    rightClick(QStringLiteral("locked"));
    QList<QQuickItem*> rows = menuRows();
    ASSERT_EQ(rows.size(), 1);
    QObject* entry = scene.item(QStringLiteral("fileTree"))->findChildren<QObject*>(QStringLiteral("varnel.tree.menu.rename")).last();
    EXPECT_TRUE(entry->property("disabled").toBool());
    EXPECT_EQ(entry->property("label").toString(), QStringLiteral("이름 바꾸기"));
    // Tapping the disabled entry must not start a rename.
    click(rows.first());
    settle();
    EXPECT_FALSE(logic->property("renaming").toBool());
    // Closes the first menu, so that the next count sees just the rows of the second.
    scene.key(Qt::Key_Escape);
    settle();

    rightClick(QStringLiteral("file1.md"));
    rows = menuRows();
    ASSERT_EQ(rows.size(), 1);
    ASSERT_NE(rows.first()->findChild<QQuickItem*>(QStringLiteral("varnel.tree.menu.rename.icon")), nullptr);
    scene.saveScreenshots(QStringLiteral("varnel_file_tree_menu"));
    click(rows.first());
    settle();
    // Renaming from the menu also moves the cursor to the row that was right-clicked, index 3 for
    // file1.md.
    EXPECT_EQ(behaviour()->cursor(), 3);
    EXPECT_TRUE(logic->property("renaming").toBool());
    EXPECT_EQ(logic->property("renamingKey").toString(), QStringLiteral("file1.md"));
}

TEST_F(VarnelFileTreeView, TakesDesktopFilesOnTheWholeViewOnlyWhenEmpty)
{
    QQuickItem* drop = scene.item(QStringLiteral("varnel.ui.fileTree.emptyDrop"));
    ASSERT_NE(drop, nullptr);
    EXPECT_FALSE(drop->isEnabled());
    // A default outline has no rows. The same drop item, found earlier while disabled, is now
    // enabled, and the tree itself is hidden.
    behaviour()->setOutline(std::make_shared<VarnelTreeOutline>());
    scene.grab();
    EXPECT_TRUE(drop->isEnabled());
    EXPECT_FALSE(scene.item(QStringLiteral("varnel.ui.fileTree.tree"))->isVisible());
}

} // namespace
} // namespace varnel::ui
