// The stack page's choice of editor: only a page given a path resolver edits in the web editor, and then
// its surface gets every loaded file tab of the group.

#include "editor/buffer/document_buffer_registry.h"
#include "editor_app/monaco/varnel_monaco_interaction_controller.h"
#include "editor_app/stack/varnel_editor_stack_page_controller.h"

#include "base/testing/fake_time.h"

#include <gtest/gtest.h>

namespace varnel::editor_app {

namespace {

TEST(StackPageMonaco, OnlyAResolverChoosesTheWebEditorWhichThenHoldsEveryLoadedFileTab)
{
    varnel::testing::FakeTime time;
    editor::DocumentBufferRegistry registry(time);
    // The tabs below carry raw pointers to these documents, so a and b have to stay alive as long
    // as the controllers that use them.
    const auto a = registry.open(QString(), QStringLiteral("a.dart"), QStringLiteral("dart"), QStringLiteral("src/a.dart"), QStringLiteral("a\n"));
    const auto b = registry.open(QString(), QStringLiteral("b.md"), QStringLiteral("markdown"), QStringLiteral("b.md"), QStringLiteral("b\n"));
    VarnelEditorStackPageFields fields;
    fields.groupId = 7;
    // Only the two ready tabs can supply a document; the loading tab and the tool tab between them
    // are skipped.
    fields.tabs = {EditorTabData{.tabId = EditorFileTabId{QStringLiteral("src/a.dart")}, .body = EditorTabReady{a.get()}},
                   EditorTabData{.tabId = EditorFileTabId{QStringLiteral("loading.txt")}, .body = EditorTabLoading{}},
                   EditorTabData{.tabId = EditorToolTabId{QStringLiteral("preview")}, .body = EditorTabWidget{}},
                   EditorTabData{.tabId = EditorFileTabId{QStringLiteral("b.md")}, .body = EditorTabReady{b.get()}}};
    // The index counts all four tabs, so 3 means b.md, although that file is second among the
    // surface's documents.
    fields.activeIndex = 3;
    fields.gutterMarks[QStringLiteral("b.md")][0] = {editor::VarnelGutterSeverity::error, QStringLiteral("x")};
    VarnelEditorStackPageController native(fields);
    EXPECT_FALSE(native.usesMonaco());
    EXPECT_TRUE(native.monacoSurfaceInputs().documents.isEmpty());

    editor::VarnelMonacoHistoryHandoff handoff(time, time);
    VarnelMonacoInteractionController interaction;
    // The resolver is what switches the page to the web editor; the tabs and the active index are
    // the same as for the native page.
    fields.absolutePathOf = [](const QString& path) { return QStringLiteral("/w/") + path; };
    fields.historyHandoff = &handoff;
    fields.interactionController = &interaction;
    VarnelEditorStackPageController web(fields);
    EXPECT_TRUE(web.usesMonaco());
    editor::VarnelMonacoSurfaceInputs inputs = web.monacoSurfaceInputs();
    ASSERT_EQ(inputs.documents.size(), 2);
    EXPECT_EQ(inputs.documents[0].path, QStringLiteral("src/a.dart"));
    EXPECT_EQ(inputs.documents[0].absolutePath, QStringLiteral("/w/src/a.dart"));
    // The addresses are compared, since the surface must edit through the document's own
    // controller and not through a copy.
    EXPECT_EQ(inputs.documents[0].controller, &a->controller());
    EXPECT_EQ(inputs.documents[1].path, QStringLiteral("b.md"));
    EXPECT_EQ(inputs.activePath, QStringLiteral("b.md"));
    EXPECT_EQ(inputs.scope, 7);
    EXPECT_EQ(inputs.historyHandoff, &handoff);
    EXPECT_EQ(inputs.interactionController, &interaction);
    // The gutter mark set for line key 0 of b.md arrives under the same path and key.
    EXPECT_EQ(inputs.diagnostics.value(QStringLiteral("b.md")).value(0).message, QStringLiteral("x"));

    // A tool tab in front: the surface stays with both files and shows none of them.
    fields.activeIndex = 2;
    web.setFields(fields);
    // The inputs fetched earlier are a separate value, so they have to be fetched again after the
    // fields change.
    inputs = web.monacoSurfaceInputs();
    EXPECT_EQ(inputs.documents.size(), 2);
    EXPECT_EQ(inputs.activePath, std::nullopt);
}

} // namespace

} // namespace varnel::editor_app
