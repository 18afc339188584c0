// The tree in a window, as the file tree uses it (prefix "varnel.tree.node", branches selectable):
// rows and chevrons found by their keys, the two layout modes, what a press on a row or a chevron
// calls, hover, both expansion modes, and rename in place by F2, double press and the controller,
// with its commit, cancel, focus and key rules; and a gallery in light and dark.

#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/tree/tree_look.h"
#include "vexa_kit/tree/tree_state.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// %1: the tree's own settings; the host reports every callback and every key that reaches it.
constexpr auto kTreeSceneTemplate = R"(
    Item {
        id: host
        objectName: "host"
        width: 360; height: 340
        focus: true
        property var reports: []
        function report(text) { reports = reports.concat([text]) }
        property var treeNodes: [
            { key: "lib", value: "lib", expanded: true, children: [
                { key: "lib/index.html", value: "index.html" },
                { key: "lib/.gitignore", value: ".gitignore" },
                { key: "lib/lib.old", value: "lib.old", isBranch: true },
                { key: "lib/src", value: "src", children: [{ key: "lib/src/main.dart", value: "main.dart" }] }
            ] },
            { key: "README.md", value: "README.md" }
        ]
        Keys.onPressed: (event) => host.report("page key " + event.key)

        TreeController { id: treeController; objectName: "treeController" }

        // An owner that takes selection only: no rename handler.
        QtObject {
            objectName: "selectOnly"
            signal select(var node)
            signal toggle(var node)
            signal rename(var node, string label)
            onSelect: (node) => host.report("select " + node.key)
        }

        Item {
            objectName: "elsewhere"
            x: 320; y: 300; width: 30; height: 30
            activeFocusOnTab: true
        }

        Loader {
            objectName: "treeLoader"
            x: 8; y: 8
            width: 300
            sourceComponent: Tree {
                objectName: "tree"
                width: 300
                keyPrefix: "varnel.tree.node"
                controller: treeController
                nodes: host.treeNodes
                leading: Component {
                    Icon {
                        property var node
                        property bool expanded
                        name: node && node.isBranch ? (expanded ? "lucide:folder-open" : "lucide:folder") : "lucide:file"
                    }
                }
                onSelect: (node) => host.report("select " + node.key)
                onToggle: (node) => host.report("toggle " + node.key)
                onRename: (node, label) => host.report("rename " + node.key + " " + label)
                %1
            }
        }
    }
)";

// Used by the tests that name no settings of their own. The text lands inside the Tree element as
// plain QML, so a test adds more properties by appending a semicolon or a new line and then its
// own lines.
constexpr auto kFileTreeSettings = "showRoots: true; selectBranches: true; toggleOnSelect: false; expansionFromNodes: false";

// Loads the template, finds parts of the tree by object name and sends mouse events straight to
// the window on a clock of its own. The helpers use the host and the tree without a null check, so
// a test asserts scene.ok() before it calls them.
struct TreeScene {
    KitScene scene;
    // Milliseconds stamped on the events that mouse() sends. Only click() moves it on, so the gap
    // a test passes, and not the speed of the machine, decides whether two presses make a double
    // press.
    std::chrono::milliseconds clickTime{100000};

    explicit TreeScene(const QString& settings = QString::fromLatin1(kFileTreeSettings))
        : scene(QString::fromLatin1(kTreeSceneTemplate).arg(settings), {}, {380, 360})
    {
        // One frame is rendered up front, so that rows have been laid out before a test measures
        // them or maps a point into them. A scene that failed to load skips this and leaves the
        // report to the test's own assertion.
        if (scene.ok())
            scene.grab();
    }
    QQuickItem* tree() const { return scene.item(QStringLiteral("tree")); }
    // Keys, hover and rename state are read from this object, so a check on them does not depend
    // on which row items exist.
    TreeState* logic() const { return tree()->property("logic").value<TreeState*>(); }
    // The controller is a plain object and is looked up as a child of the host. It sits outside
    // the Loader, so it can still be reached after the tree has been destroyed.
    TreeController* controller() const { return qobject_cast<TreeController*>(
                scene.item(QStringLiteral("host"))->findChild<QObject*>(QStringLiteral("treeController"))); }
    // Null when the tree shows no row for the key; tests use that to prove a row is absent. The
    // prefix has to match the keyPrefix set in the template.
    QQuickItem* row(const QString& key) const { return scene.item(QStringLiteral("varnel.tree.node.") + key); }
    // Null for a leaf, and also for a branch whose chevron does not toggle by itself. The turning
    // glyph has another name, the same in each row, and is searched for under its row instead.
    QQuickItem* chevron(const QString& key) const { return scene.item(QStringLiteral("varnel.tree.node.toggle.") + key); }
    // Keys in row order from top to bottom, with the children of collapsed branches left out.
    QStringList shownKeys() const
    {
        QStringList keys;
        for (const TreeVisibleRow& row : logic()->rows())
            keys << row.node.key;
        return keys;
    }
    QStringList reports() const { return scene.item(QStringLiteral("host"))->property("reports").toStringList(); }
    // An empty list and not an empty variant, because report() in the scene calls concat on the
    // present value.
    void clearReports() { scene.item(QStringLiteral("host"))->setProperty("reports", QVariantList()); }
    // Null while no rename is running.
    QQuickItem* field() const { return scene.item(QStringLiteral("varnel.vexa_kit.tree.renameField")); }
    // The item inside the field that takes active focus; focus checks look at this one and not at
    // the field around it.
    QQuickItem* fieldInput() const { return field() ? field()->property("input").value<QQuickItem*>() : nullptr; }

    // `buttons` is the state after the event: the left button for a press, none for a release or a
    // move. sendEvent delivers at once, so handlers have run when this returns.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, at, Qt::LeftButton, buttons, Qt::NoModifier);
        event.setTimestamp(quint64(clickTime.count()));
        QCoreApplication::sendEvent(&scene.window(), &event);
    }
    // A press and release in the middle of `item` (or at `x` from its left), `after` the last one.
    void click(QQuickItem* item, std::chrono::milliseconds after = 1000ms, std::optional<double> x = std::nullopt)
    {
        // A failed ASSERT returns from click() only. The test records the failure and carries on
        // with its next line.
        ASSERT_NE(item, nullptr);
        // Press and release share one timestamp. The first click of a scene comes at 101000; a
        // second with the default gap comes at 102000 and stands alone, while one with 100ms comes
        // at 101100 and makes a double press.
        clickTime += after;
        const QPointF at = item->mapToScene(QPointF(x.value_or(item->width() / 2), item->height() / 2));
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
        scene.grab();
    }
    void hover(QQuickItem* item)
    {
        // Four pixels in from the right edge and halfway down, which keeps the pointer away from
        // the chevron at the left.
        const QPointF at = item->mapToScene(QPointF(item->width() - 4, item->height() / 2));
        mouse(QEvent::MouseMove, at, Qt::NoButton);
        scene.grab();
    }
    // Lets the rename's focus request run after the frame, and the field's own focus handling.
    void settle()
    {
        // The order matters: the step lets the frame's work queue its events, the next two calls
        // deliver them and what they set off, and the last grab renders the result. Checked any
        // earlier, focus might not have reached the field.
        scene.step(16ms);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        scene.grab();
    }
    QString selectedText() const
    {
        const TextEditingController* text = logic()->renameController();
        // Expects the base ahead of the extent. With "index.html", base 0 and extent 5 the length
        // is 5 and the result is "index".
        return text->text().mid(text->selectionBase(), text->selectionExtent() - text->selectionBase());
    }
    // Goes through the controller as an owner would, and returns once the field has had time to
    // take focus. For a key the tree refuses it returns with no rename running.
    void startRename(const QString& key)
    {
        controller()->startRename(key);
        settle();
    }
};

TEST(TreeView, RowsAndChevronsCarryTheirKeys)
{
    TreeScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // "lib" is marked expanded and so lists its children. "lib/src" is not, so "lib/src/main.dart"
    // has no row until that branch is opened.
    EXPECT_EQ(s.shownKeys(), QStringList({"lib", "lib/index.html", "lib/.gitignore", "lib/lib.old", "lib/src", "README.md"}));
    ASSERT_NE(s.row("lib"), nullptr);
    ASSERT_NE(s.chevron("lib"), nullptr);
    EXPECT_NE(s.chevron("lib/lib.old"), nullptr) << "a declared branch without children has a chevron";
    EXPECT_EQ(s.chevron("README.md"), nullptr) << "a leaf has a spacer";
    EXPECT_EQ(s.row("lib/index.html")->height(), 28);
    EXPECT_GT(s.row("lib/index.html")->mapToScene({}).y(), s.row("lib")->mapToScene({}).y());
    const auto* label = s.row("lib")->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.tree.label"));
    ASSERT_NE(label, nullptr);
    // Plain text keeps a name that looks like markup from being interpreted; it is shown character
    // by character.
    EXPECT_EQ(label->property("textFormat").toInt(), int(Qt::PlainText));

    s.click(s.chevron("lib/lib.old"));
    EXPECT_EQ(s.reports(), QStringList({"toggle lib/lib.old"}));
    EXPECT_EQ(s.shownKeys().size(), 6) << "expanding an empty branch adds no row";
    // Index 3 is "lib/lib.old", after "lib" at 0 and its first two children. It has to remain a
    // branch when expanded with nothing inside.
    EXPECT_TRUE(s.logic()->rows().at(3).node.isBranch);
}

TEST(TreeView, RowsWithoutRootsStartAtTheirChildren)
{
    TreeScene s(QStringLiteral("showRoots: false; selectBranches: true; toggleOnSelect: false; expansionFromNodes: false"));
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    EXPECT_EQ(s.shownKeys(), QStringList({"lib/index.html", "lib/.gitignore", "lib/lib.old", "lib/src"}))
            << "the top-level leaf shows nothing";
    EXPECT_EQ(s.row("lib"), nullptr);
    // A hidden root takes its indentation with it: its children start at the tree's own left edge
    // and not one level in.
    EXPECT_EQ(s.row("lib/index.html")->mapToScene({}).x(), s.tree()->mapToScene({}).x());
}

TEST(TreeView, LazyRowsHaveTheirExtentPlusTheGapButTheLast)
{
    // With an itemExtent the rows are placed in a list item with a fixed extent for each, instead
    // of taking their own height. The outer arg() fills in the shared settings first; the scene's
    // constructor then puts the whole text into the template.
    TreeScene s(QStringLiteral("%1; itemExtent: 24; height: 200").arg(QLatin1String(kFileTreeSettings)));
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    vexa_core::CoreTreeStyle style;
    style.rowGap = 8;
    s.tree()->property("treeStyle").value<TreeStyle*>()->setStyle(style);
    // Three rows: the collapsed "lib" with its two siblings.
    s.scene.item(QStringLiteral("host"))->setProperty("treeNodes", QVariant::fromValue(QVariantList{
            QVariantMap{{"key", "a"}}, QVariantMap{{"key", "b"}}, QVariantMap{{"key", "c"}}}));
    s.scene.grab();
    auto* list = s.scene.item(QStringLiteral("varnel.vexa_kit.tree.list"));
    ASSERT_NE(list, nullptr) << s.scene.takeWarnings().join("\n").toStdString();
    EXPECT_TRUE(list->isVisible());
    // The list fills the tree's height of 200, although its rows need only 32 + 32 + 24 = 88.
    EXPECT_EQ(list->height(), 200);
    EXPECT_TRUE(list->property("interactive").toBool()) << "scrollable without a controller, even when it fits";
    // Extent 24 plus gap 8 makes 32 for each row that has another below it. The last row has no
    // gap after it and stays at 24.
    EXPECT_EQ(s.row("a")->height(), 32);
    EXPECT_EQ(s.row("b")->height(), 32);
    EXPECT_EQ(s.row("c")->height(), 24);

    s.scene.item(QStringLiteral("host"))->setProperty("treeNodes", QVariantList());
    s.scene.grab();
    EXPECT_EQ(s.logic()->count(), 0);
    EXPECT_EQ(list->height(), 200) << "an empty list keeps its box";

    // A second scene that differs only in having an onPlace handler, which is what turns the
    // list's own dragging off.
    TreeScene placing(QStringLiteral("%1; itemExtent: 24; height: 200; onPlace: (node, target) => host.report(\"place\")")
                              .arg(QLatin1String(kFileTreeSettings)));
    ASSERT_TRUE(placing.scene.ok()) << placing.scene.errors();
    EXPECT_FALSE(placing.scene.item(QStringLiteral("varnel.vexa_kit.tree.list"))->property("interactive").toBool())
            << "with placement a mouse drag does not flick the list";
}

TEST(TreeView, ApressDoesWhatTheNodeAndTheSettingsSay)
{
    // An empty chevronPress means that the chevron has no toggle of its own, so a press on its
    // slot must report the same as a press on the row.
    struct Case {
        const char* settings;
        bool chevronKeyed;
        QStringList rowPress;
        QStringList chevronPress;
    };
    // From top to bottom: a branch that only toggles, one that selects and toggles by its chevron
    // alone, and one whose row does both. In the last case the order is part of the check: select
    // is reported before toggle.
    const QList<Case> cases{
            {"selectBranches: false; toggleOnSelect: true", false, {"toggle lib"}, {}},
            {"selectBranches: true; toggleOnSelect: false", true, {"select lib"}, {"toggle lib"}},
            {"selectBranches: true; toggleOnSelect: true", true, {"select lib", "toggle lib"}, {"toggle lib"}},
    };
    for (const Case& c : cases) {
        TreeScene s(QStringLiteral("showRoots: true; expansionFromNodes: false; %1").arg(QLatin1String(c.settings)));
        ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
        // A leaf has nothing to toggle, so it reports one select under all three settings.
        s.click(s.row("README.md"));
        EXPECT_EQ(s.reports(), QStringList({"select README.md"})) << c.settings;
        s.clearReports();
        // The press lands on the chevron's slot: a chevron that does not toggle leaves it to the row.
        const double chevronX = 6 + 6;
        // 12 pixels from the left is inside the chevron's slot of a top-level row. The point is
        // taken from the row, since in the first case the chevron has no key to be found by.
        s.click(s.row("lib"), 1000ms, chevronX);
        EXPECT_EQ(s.reports(), c.chevronPress.isEmpty() ? c.rowPress : c.chevronPress) << c.settings;
        EXPECT_EQ(s.chevron("lib") != nullptr, c.chevronKeyed) << c.settings;
        s.clearReports();
        // The full second since the last press matters here. A quick second press on the same row
        // would count as a double press, which starts a rename where one is allowed and reports no
        // select.
        s.click(s.row("lib"));
        EXPECT_EQ(s.reports(), c.rowPress) << c.settings;
    }
}

TEST(TreeView, ExpansionFromNodesWaitsForTheOwner)
{
    TreeScene s(QStringLiteral("showRoots: true; selectBranches: true; toggleOnSelect: false; expansionFromNodes: true"));
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // Taken before the press and compared after it. In this mode the tree reports the toggle but
    // must not collapse "lib" by itself.
    const QStringList before = s.shownKeys();
    s.click(s.chevron("lib"));
    EXPECT_EQ(s.reports(), QStringList({"toggle lib"}));
    EXPECT_EQ(s.shownKeys(), before) << "nothing changes until new nodes come";
    // The owner's answer: the same branch with expanded set to false. Its child "lib/x" is in the
    // data but must not be shown.
    s.scene.item(QStringLiteral("host"))->setProperty("treeNodes", QVariant::fromValue(QVariantList{
            QVariantMap{{"key", "lib"}, {"expanded", false}, {"children", QVariantList{QVariantMap{{"key", "lib/x"}}}}}}));
    s.scene.grab();
    EXPECT_EQ(s.shownKeys(), QStringList({"lib"}));
}

TEST(TreeView, KeptExpansionIgnoresExpandedOnLaterNodes)
{
    TreeScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // "lib" now says nothing about expansion and must stay open, because the tree remembers it
    // from the first nodes. "late" arrives marked as expanded and must stay closed, since the flag
    // counts only for the nodes the tree began with.
    s.scene.item(QStringLiteral("host"))->setProperty("treeNodes", QVariant::fromValue(QVariantList{
            QVariantMap{{"key", "lib"}, {"children", QVariantList{QVariantMap{{"key", "lib/x"}}}}},
            QVariantMap{{"key", "late"}, {"expanded", true}, {"children", QVariantList{QVariantMap{{"key", "late/y"}}}}}}));
    s.scene.grab();
    EXPECT_EQ(s.shownKeys(), QStringList({"lib", "lib/x", "late"}));
    QQuickItem* chevron = s.row("lib")->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.tree.chevron"));
    // 90 degrees is the open position and 0 the closed one, so the glyph agrees with the
    // remembered state.
    EXPECT_EQ(chevron->rotation(), 90);
}

TEST(TreeView, HoverPaintsOnlyWithAHoverColour)
{
    TreeScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.hover(s.row("README.md"));
    EXPECT_EQ(s.logic()->hoveredKey(), QString()) << "no hover colour: no hovered key";
    // The item is kept and checked again after the style changes, so the same background has to
    // appear without the row being built anew.
    auto* background = s.row("README.md")->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.tree.background"));
    EXPECT_FALSE(background->isVisible());

    vexa_core::CoreTreeStyle style;
    style.hoverRowColor = vexa_core::CoreColor::fromToken(vexa_core::CoreColorTokens::onSurface, 0.06);
    s.tree()->property("treeStyle").value<TreeStyle*>()->setStyle(style);
    // The pointer already rests on "README.md". Moving it to another row and back gives the row a
    // fresh hover under the new style.
    s.hover(s.row("lib/index.html"));
    s.hover(s.row("README.md"));
    EXPECT_EQ(s.logic()->hoveredKey(), QStringLiteral("README.md"));
    EXPECT_TRUE(background->isVisible());
}

TEST(TreeView, RenameSelectsTheNamePartAndCommitsTrimmedText)
{
    TreeScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // Three rules, one for each entry: a file's ending is left out of the selection, a leading dot
    // does not start an ending, and a branch is selected whole even with a dot in its name.
    const QList<std::pair<QString, QString>> selections{
            {"lib/index.html", "index"}, {"lib/.gitignore", ".gitignore"}, {"lib/lib.old", "lib.old"}};
    for (const auto& [key, selected] : selections) {
        s.startRename(key);
        ASSERT_NE(s.fieldInput(), nullptr) << key.toStdString();
        EXPECT_TRUE(s.fieldInput()->hasActiveFocus()) << key.toStdString();
        EXPECT_EQ(s.selectedText(), selected) << key.toStdString();
        // Ends each rename before the next begins; a rename left running would be committed by the
        // next one.
        s.scene.key(Qt::Key_Escape);
        s.scene.grab();
        EXPECT_FALSE(s.logic()->renaming());
    }
    EXPECT_TRUE(s.reports().isEmpty()) << "Escape commits nothing";

    // Surrounding spaces are trimmed, so "  a  " is reported as "a". An unchanged name and a blank
    // one both close the field without a report.
    const QList<std::pair<QString, QStringList>> commits{
            {"  a  ", {"rename lib/index.html a"}}, {"index.html", {}}, {"   ", {}}};
    for (const auto& [text, reports] : commits) {
        s.clearReports();
        s.startRename("lib/index.html");
        s.logic()->renameController()->setValue(text, 0, 0);
        s.scene.key(Qt::Key_Return);
        s.scene.grab();
        EXPECT_FALSE(s.logic()->renaming()) << text.toStdString();
        EXPECT_EQ(s.reports(), reports) << text.toStdString();
    }
}

TEST(TreeView, F2AndDoublePressStartRenameAndFocusReturnsToTheRow)
{
    TreeScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // The click gives the row focus, which F2 needs, and the item that holds it is kept to compare
    // with once the rename is over.
    s.click(s.row("README.md"));
    QQuickItem* focused = s.scene.window().activeFocusItem();
    ASSERT_NE(focused, nullptr);
    s.clearReports();
    // The row does not accept this key, so it travels up to the host, whose key handler reports
    // it.
    s.scene.key(Qt::Key_F2, {}, Qt::ShiftModifier);
    EXPECT_FALSE(s.logic()->renaming()) << "F2 with a modifier is not a rename";
    EXPECT_EQ(s.reports(), QStringList({QStringLiteral("page key %1").arg(int(Qt::Key_F2))}))
            << "keys the row leaves go on to the page";
    s.clearReports();
    s.scene.key(Qt::Key_F2);
    s.settle();
    ASSERT_EQ(s.logic()->renamingKey(), QStringLiteral("README.md"));
    EXPECT_TRUE(s.fieldInput()->hasActiveFocus());
    // Keys typed in the editor reach neither the tree nor the page.
    s.scene.type(QStringLiteral("x"));
    // Left and F2 mean something to a tree row, and Escape would reach the page if the editor let
    // it through. An empty report list at the end shows that all of them stopped in the field and
    // that the typed "x" was dropped.
    s.scene.key(Qt::Key_Left);
    s.scene.key(Qt::Key_F2);
    s.scene.key(Qt::Key_Escape);
    s.scene.grab();
    EXPECT_TRUE(s.reports().isEmpty()) << s.reports().join(", ").toStdString();
    EXPECT_EQ(s.scene.window().activeFocusItem(), focused) << "focus returns to the row";

    // A quick second press renames without selecting again.
    s.clearReports();
    // The first click selects. The second comes 100 ms later and is taken as the second half of a
    // double press, so only one select is reported.
    s.click(s.row("lib/index.html"));
    s.click(s.row("lib/index.html"), 100ms);
    s.settle();
    EXPECT_EQ(s.reports(), QStringList({"select lib/index.html"}));
    EXPECT_EQ(s.logic()->renamingKey(), QStringLiteral("lib/index.html"));
}

TEST(TreeView, RenameCommitsOnAPressOutsideOrWhenFocusLeaves)
{
    TreeScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.startRename("lib/index.html");
    s.logic()->renameController()->setValue(QStringLiteral("home.html"), 0, 0);
    // This item has no mouse handling and takes no focus when pressed, so the commit has to come
    // from the press landing outside the field.
    s.click(s.scene.item(QStringLiteral("elsewhere")));
    EXPECT_EQ(s.reports(), QStringList({"rename lib/index.html home.html"}));

    s.clearReports();
    s.startRename("lib/.gitignore");
    s.logic()->renameController()->setValue(QStringLiteral(".ignore"), 0, 0);
    QQuickItem* elsewhere = s.scene.item(QStringLiteral("elsewhere"));
    // Focus moves here without any mouse event, so this covers the other way out. The commit must
    // not pull focus back to the row as Escape does.
    elsewhere->forceActiveFocus();
    s.scene.grab();
    EXPECT_EQ(s.reports(), QStringList({"rename lib/.gitignore .ignore"}));
    EXPECT_TRUE(elsewhere->hasActiveFocus()) << "focus stays where it went";

    // A rename of another row commits the running one first.
    s.clearReports();
    s.startRename("lib/index.html");
    s.logic()->renameController()->setValue(QStringLiteral("a.html"), 0, 0);
    // The field is in use when this request comes. The running text has to be reported before the
    // shared text controller is loaded with the new name, or "a.html" would be lost.
    s.startRename("README.md");
    EXPECT_EQ(s.reports(), QStringList({"rename lib/index.html a.html"}));
    EXPECT_EQ(s.logic()->renamingKey(), QStringLiteral("README.md"));
    EXPECT_TRUE(s.fieldInput()->hasActiveFocus());
    EXPECT_EQ(s.logic()->renameController()->text(), QStringLiteral("README.md"));

    // A key the tree does not show is ignored.
    s.clearReports();
    // Ends the rename of "README.md" first, so that the last check speaks only of the key that is
    // not shown. "lib/src/main.dart" is in the nodes, but its branch is collapsed.
    s.scene.key(Qt::Key_Escape);
    s.startRename("lib/src/main.dart");
    EXPECT_FALSE(s.logic()->renaming());
}

TEST(TreeView, WithoutARenameHandlerNothingRenames)
{
    TreeScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // This object declares a rename signal but handles only select. Having the signal is not
    // enough: without a handler the tree must treat renaming as unavailable.
    QObject* selectOnly = s.scene.item(QStringLiteral("host"))->findChild<QObject*>(QStringLiteral("selectOnly"));
    ASSERT_NE(selectOnly, nullptr);

    // Taken away mid-rename: the rename ends without a commit and leaves focus alone.
    s.startRename("lib/index.html");
    s.logic()->renameController()->setValue(QStringLiteral("changed.html"), 0, 0);
    // Switches the owner while edited text is waiting. Committing "changed.html" here would report
    // to an owner that does not handle it.
    s.tree()->setProperty("reportsTo", QVariant::fromValue(selectOnly));
    s.scene.grab();
    EXPECT_FALSE(s.logic()->renaming());
    EXPECT_TRUE(s.reports().isEmpty());

    s.click(s.row("README.md"));
    s.click(s.row("README.md"), 100ms);
    s.scene.key(Qt::Key_F2);
    // The third way in: like the double press and F2 before it, the controller's request has to be
    // ignored.
    s.startRename("README.md");
    EXPECT_FALSE(s.logic()->renaming());
    EXPECT_EQ(s.reports(), QStringList({"select README.md", "select README.md",
                                        QStringLiteral("page key %1").arg(int(Qt::Key_F2))}))
            << "without rename a second press is a press again, and F2 is not the row's";
}

TEST(TreeView, CanRenameRefusesSomeNodes)
{
    // The callback gives false for "README.md" and undefined for other keys, so only an explicit
    // false refuses a rename.
    TreeScene s(QStringLiteral("%1; canRename: (node) => node.key !== \"README.md\" ? undefined : false")
                        .arg(QLatin1String(kFileTreeSettings)));
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.startRename("README.md");
    EXPECT_FALSE(s.logic()->renaming());
    s.startRename("lib/index.html");
    EXPECT_TRUE(s.logic()->renaming()) << "no answer counts as yes";
}

TEST(TreeView, ADestroyedTreeStopsListeningToItsController)
{
    TreeScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    EXPECT_EQ(s.controller()->core().renameListeners().size(), 1);
    // The listener has to go when the property changes and not only when the tree dies. Setting
    // the controller again must bring back exactly one.
    s.tree()->setProperty("controller", QVariant::fromValue<TreeController*>(nullptr));
    EXPECT_TRUE(s.controller()->core().renameListeners().isEmpty()) << "a replaced controller is let go of";
    s.tree()->setProperty("controller", QVariant::fromValue(s.controller()));
    EXPECT_EQ(s.controller()->core().renameListeners().size(), 1);
    s.startRename("lib/index.html");
    // Unloads the tree in the middle of a rename, the moment when it has the most to let go of.
    s.scene.item(QStringLiteral("treeLoader"))->setProperty("active", false);
    // Deferred deletions wait for an event loop to return to, which a test like this has none of.
    // Asking for that event type by name runs them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.scene.grab();
    EXPECT_TRUE(s.controller()->core().renameListeners().isEmpty());
    s.controller()->startRename(QStringLiteral("README.md"));
    EXPECT_TRUE(s.reports().isEmpty());
}

// The owner's entries for a row open on a secondary click on it; a row without entries, or one being
// renamed, opens nothing, and an entry's handler finds the row's node as the tree's context node.
TEST(TreeView, ARowsContextMenuHasTheOwnersEntriesForItsNode)
{
    // The raw text starts with a new line, which separates it from the last shared setting. Only
    // "lib" and "lib/src" get entries; other rows get an empty list.
    TreeScene s(QString::fromLatin1(kFileTreeSettings) + QStringLiteral(R"(
        property list<MenuEntry> folderEntries: [
            MenuEntry { label: "새 파일"; onTriggered: host.report("new file in " + contextNode.key) }
        ]
        contextMenuFor: (node) => node.key === "lib" || node.key === "lib/src" ? folderEntries : []
    )"));
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // Looked up anew at each call, because the menu comes and goes between checks.
    const auto panel = [&] { return s.scene.item(QStringLiteral("varnel.vexa_kit.context_menu.menu")); };
    // Builds its own events, as mouse() sends the left button only. The settling and the 150 ms
    // step afterwards give the menu time to open before it is looked for.
    const auto rightClick = [&](const QString& key) {
        QQuickItem* row = s.row(key);
        const QPointF at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&s.scene.window(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&s.scene.window(), &release);
        s.settle();
        s.scene.step(150ms);
        s.settle();
    };

    rightClick(QStringLiteral("README.md"));
    EXPECT_EQ(panel(), nullptr) << "a row without entries has no menu";

    rightClick(QStringLiteral("lib/src"));
    ASSERT_NE(panel(), nullptr);
    QList<QQuickItem*> rows;
    // Walks the visual children, since an item's visual parent need not be its object parent. It
    // is a std::function because a plain lambda cannot call itself by name.
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        for (QQuickItem* child : item->childItems()) {
            if (child->objectName() == QStringLiteral("varnel.vexa_kit.menu.row"))
                rows << child;
            collect(child);
        }
    };
    collect(panel());
    ASSERT_EQ(rows.size(), 1);
    QQuickItem* entry = rows.first();
    s.clearReports();
    s.click(entry);
    EXPECT_EQ(s.reports(), QStringList{QStringLiteral("new file in lib/src")});
    EXPECT_TRUE(s.tree()->property("contextNode").isValid());
    // Gives the closing menu time to leave, so that the last check cannot find the old panel.
    s.settle();
    s.scene.step(100ms);
    s.settle();

    // "lib" does have entries, so a missing menu here can only come from the rename. The field
    // must also outlive the secondary click.
    s.startRename("lib");
    s.clearReports();
    rightClick(QStringLiteral("lib"));
    EXPECT_EQ(panel(), nullptr) << "no menu while the row is renamed";
    EXPECT_NE(s.field(), nullptr);
}

TEST(TreeView, ChevronTurnsAQuarterOverItsDuration)
{
    // Declared ahead of the scene, so that it is in place before the first animation and outlives
    // the last one. Time then passes only through advance().
    ManualAnimationDriver animations;
    TreeScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* chevron = s.row("lib")->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.tree.chevron"));
    EXPECT_EQ(chevron->rotation(), 90);
    s.click(s.chevron("lib"));
    EXPECT_EQ(s.row("lib")->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.tree.chevron")), chevron)
            << "the row stays the same item while its branch collapses";
    // After 75 ms the glyph is between its two ends; 100 ms later, at 175 ms in all, it has
    // arrived. The check thus holds for a duration above 75 and up to 175 ms.
    animations.advance(75);
    EXPECT_GT(chevron->rotation(), 0);
    EXPECT_LT(chevron->rotation(), 90);
    animations.advance(100);
    EXPECT_EQ(chevron->rotation(), 0);
}

TEST(TreeView, Gallery)
{
    ManualAnimationDriver animations;
    TreeScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    vexa_core::CoreTreeStyle style;
    style.hoverRowColor = vexa_core::CoreColor::fromToken(vexa_core::CoreColorTokens::onSurface, 0.06);
    s.tree()->property("treeStyle").value<TreeStyle*>()->setStyle(style);
    s.tree()->setProperty("selectedKey", QStringLiteral("lib/index.html"));
    s.click(s.chevron("lib/src"));
    s.hover(s.row("README.md"));
    // Calls the controller directly and not through the helper, so that the cleared hover is seen
    // before any further frame or event.
    s.controller()->startRename(QStringLiteral("lib/.gitignore"));
    EXPECT_EQ(s.logic()->hoveredKey(), QString()) << "a rename clears the hover";
    s.settle();
    // The rename cleared the hover while the pointer stayed on "README.md", so it is moved off and
    // back to have a hovered row in the pictures beside the open field.
    s.hover(s.row("lib"));
    s.hover(s.row("README.md"));
    EXPECT_EQ(s.logic()->hoveredKey(), QStringLiteral("README.md"));
    s.scene.saveScreenshots(QStringLiteral("tree_gallery"), animations);
}

} // namespace
} // namespace varnel::vexa_kit
