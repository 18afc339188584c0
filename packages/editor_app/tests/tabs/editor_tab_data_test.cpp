// The tab data a page shows, computed from a real session state and document registry.

#include "editor_app/stack/editor_stack_banners.h"
#include "editor_app/tabs/editor_tab_data.h"
#include "editor_app/tests/bloc/editor_session_fixture.h"

namespace varnel::editor_app {
namespace {

using core::DocumentExternalChange;

// Checks how a page's tab data comes about and which texts follow from it. editorTabsOfGroup()
// walks a group's tabs and combines the session's entry for each file with the document in the
// registry, if there is one; tool tabs come from a callback instead. The banner and badge
// functions then work on that tab data alone, so their tests build it by hand with fileTab() and
// need no session.
class EditorTabDataTest : public EditorSessionTest {};

// Makes an entry without image or failure. The name is the part after the last slash, so
// "src/a.dart" gives "a.dart" and a path without a slash is used whole.
EditorDocumentSummary summaryOf(const QString& pathKey)
{
    return EditorDocumentSummary{.pathKey = pathKey, .displayName = pathKey.section(u'/', -1)};
}

TEST_F(EditorTabDataTest, ATabLoadsUntilTheRegistryHoldsItsDocument)
{
    // Group and state are built by hand, so the session lists the file while the registry doesn't
    // hold it yet. That is the situation between asking for a file and having its text.
    const EditorGroup group{1, {file(QStringLiteral("src/a.dart"))}, std::nullopt};
    const EditorSessionState state({summaryOf(QStringLiteral("src/a.dart"))}, std::nullopt);

    QList<EditorTabData> tabs = editorTabsOfGroup(state, registry, group);
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_TRUE(std::holds_alternative<EditorTabLoading>(tabs[0].body));
    EXPECT_EQ(tabs[0].label, QStringLiteral("a.dart"));
    EXPECT_EQ(tabs[0].externalChange, DocumentExternalChange::none);
    // The language comes from the document, so it is unset until there is one. The label comes
    // from the session's entry and is known at once.
    EXPECT_EQ(tabs[0].languageId, std::nullopt);

    // Opened under the same path key as the entry. State and group stay as they were, so the
    // registry alone turns the tab from loading to ready.
    const auto document = registry.open(QString(), QStringLiteral("a.dart"), QStringLiteral("dart"),
                                        QStringLiteral("src/a.dart"), QStringLiteral("main() {}\n"));
    tabs = editorTabsOfGroup(state, registry, group);
    ASSERT_TRUE(std::holds_alternative<EditorTabReady>(tabs[0].body));
    // The tab data points at the registry's own document and makes no copy of it.
    EXPECT_EQ(std::get<EditorTabReady>(tabs[0].body).document, document.get());
    EXPECT_EQ(tabs[0].languageId, QStringLiteral("dart"));
}

TEST_F(EditorTabDataTest, TheSessionsEntriesGiveTheBodyAndTheFailures)
{
    const auto document = openFile(QStringLiteral("a.txt"), "old\n");
    // The dirty state and the external change come from a real edit and mark on the document,
    // while the failures are set on a copy of its entry.
    type(*document, QStringLiteral("mine\n"));
    settle();
    document->markExternalChange(DocumentExternalChange::modified);
    // This file and the broken one are never opened in the registry. The image path or open
    // failure in the entry decides the body, so neither tab is left loading.
    EditorDocumentSummary image = summaryOf(QStringLiteral("logo.png"));
    image.imagePath = workspace.path(QStringLiteral("logo.png"));
    EditorDocumentSummary broken = summaryOf(QStringLiteral("broken.bin"));
    broken.openFailure = QStringLiteral("읽을 수 없어요");
    EditorDocumentSummary failing = *bloc->state().document(QStringLiteral("a.txt"));
    failing.saveFailure = QStringLiteral("disk full");
    failing.reloadFailure = QStringLiteral("gone");
    const EditorSessionState state({failing, image, broken}, std::nullopt, {QStringLiteral("a.txt")});
    const EditorGroup group{1, {file(QStringLiteral("a.txt")), file(QStringLiteral("logo.png")),
                                file(QStringLiteral("broken.bin")), previewToolTab()},
                            previewToolTab()};

    // Tool tabs have no entry and no document, so their data comes from this callback. It sets no
    // tab id, yet the result carries one, so editorTabsOfGroup() fills it in.
    const QList<EditorTabData> tabs = editorTabsOfGroup(state, registry, group, [](const EditorToolTabId&) {
        return EditorTabData{.label = QStringLiteral("미리보기"), .body = EditorTabWidget{}};
    });

    ASSERT_EQ(tabs.size(), 4);
    EXPECT_TRUE(tabs[0].dirty);
    EXPECT_EQ(tabs[0].saveFailure, QStringLiteral("disk full"));
    EXPECT_EQ(tabs[0].reloadFailure, QStringLiteral("gone"));
    EXPECT_EQ(tabs[0].externalChange, DocumentExternalChange::modified);
    EXPECT_EQ(tabs[1].body, EditorTabBody(EditorTabWidget{workspace.path(QStringLiteral("logo.png")), nullptr}));
    EXPECT_EQ(tabs[2].body, EditorTabBody(EditorTabUnreadable{QStringLiteral("읽을 수 없어요")}));
    EXPECT_EQ(tabs[3].tabId, previewToolTab());
    EXPECT_EQ(tabs[3].label, QStringLiteral("미리보기"));
    EXPECT_EQ(activeIndexOfGroup(group), 3);
}

TEST_F(EditorTabDataTest, TheActiveIndexFallsBackToTheFirstTab)
{
    const EditorTabId a = file(QStringLiteral("a"));
    const EditorTabId b = file(QStringLiteral("b"));
    EXPECT_EQ(activeIndexOfGroup(EditorGroup{1, {a, b}, std::nullopt}), 0);
    // An active tab that isn't in the group is treated like none at all and gives the first tab.
    EXPECT_EQ(activeIndexOfGroup(EditorGroup{1, {a, b}, file(QStringLiteral("c"))}), 0);
    EXPECT_EQ(activeIndexOfGroup(EditorGroup{1, {a, b}, b}), 1);
    // The arguments are tab count and wanted index. An index past the end gives 0 and not the last
    // tab: with two tabs, 5 becomes 0, as does -1.
    EXPECT_EQ(shownIndexOf(2, 5), 0);
    EXPECT_EQ(shownIndexOf(2, -1), 0);
    EXPECT_EQ(shownIndexOf(2, 1), 1);
}

// Label and path differ on purpose of the checks below: modified texts name "main.dart", deleted
// and renamed ones the full path. The loading body shows that the banners don't need a document.
EditorTabData fileTab(DocumentExternalChange change, bool dirty = false,
                      std::optional<QString> reloadFailure = std::nullopt)
{
    return EditorTabData{.tabId = EditorFileTabId{QStringLiteral("lib/src/main.dart")},
                         .label = QStringLiteral("main.dart"),
                         .body = EditorTabLoading{},
                         .dirty = dirty,
                         .externalChange = change,
                         .reloadFailure = std::move(reloadFailure)};
}

TEST(EditorStackBanners, TheExternalChangeBannerFollowsTheChangeTheEditsAndAReloadFailure)
{
    struct Case {
        EditorTabData tab;
        std::optional<EditorBannerText> banner;
        bool reload;
    };
    // Unsaved edits change the text for a modified file alone. A reload failure is appended after
    // a space to whichever text applies, and it doesn't withdraw the reload offer, so a modified
    // file can be tried again. Without a change there is neither banner nor offer.
    const QList<Case> cases = {
            {fileTab(DocumentExternalChange::none), std::nullopt, false},
            {fileTab(DocumentExternalChange::modified, true),
             EditorBannerText{QStringLiteral("디스크에서 바뀌었습니다"),
                              QStringLiteral("다른 곳에서 main.dart 를 고쳤어요. 저장하지 않은 내 편집이 있어요.")},
             true},
            {fileTab(DocumentExternalChange::modified, false),
             EditorBannerText{QStringLiteral("디스크에서 바뀌었습니다"),
                              QStringLiteral("다른 곳에서 main.dart 를 고쳤어요. 디스크 내용을 확인해 주세요.")},
             true},
            {fileTab(DocumentExternalChange::deleted),
             EditorBannerText{QStringLiteral("디스크에서 삭제되었습니다"),
                              QStringLiteral("lib/src/main.dart 파일이 디스크에서 삭제됐어요. 현재 편집 내용은 그대로 있어요.")},
             false},
            {fileTab(DocumentExternalChange::renamed),
             EditorBannerText{QStringLiteral("디스크에서 이름이 바뀌었습니다"),
                              QStringLiteral("lib/src/main.dart 파일의 이름이나 위치가 바뀌었어요. 현재 편집 내용은 그대로 있어요.")},
             false},
            {fileTab(DocumentExternalChange::deleted, false, QStringLiteral("No such file")),
             EditorBannerText{QStringLiteral("디스크에서 삭제되었습니다"),
                              QStringLiteral("lib/src/main.dart 파일이 디스크에서 삭제됐어요. 현재 편집 내용은 그대로 있어요."
                                             " 다시 읽지 못했습니다: No such file")},
             false},
            {fileTab(DocumentExternalChange::modified, true, QStringLiteral("EACCES")),
             EditorBannerText{QStringLiteral("디스크에서 바뀌었습니다"),
                              QStringLiteral("다른 곳에서 main.dart 를 고쳤어요. 저장하지 않은 내 편집이 있어요."
                                             " 다시 읽지 못했습니다: EACCES")},
             true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(toString(testCase.tab.externalChange).toStdString());
        EXPECT_EQ(externalChangeBannerOf(testCase.tab), testCase.banner);
        EXPECT_EQ(offersReloadFromDisk(testCase.tab), testCase.reload);
    }
}

TEST(EditorStackBanners, APermissionFailureIsToldApartByItsTrimmedLowerCaseText)
{
    const QString permissionMessage =
            QStringLiteral("lib/src/main.dart 를 저장하지 못했어요. 폴더 권한을 확인한 뒤 다시 시도하세요. 편집한 내용은 그대로 있어요.");
    const QString plainMessage = QStringLiteral("lib/src/main.dart 를 저장하지 못했어요. 편집한 내용은 그대로 있어요.");
    // The whole trimmed, lower-cased text must match. "  Permission Denied. " becomes "permission
    // denied." and counts, but "permission denied: /etc" has more after it and is treated as a
    // plain failure. Plain failures put their own text in the title and leave out the advice about
    // folder permissions.
    const QList<std::pair<QString, EditorBannerText>> cases = {
            {QStringLiteral("  Permission Denied. "), {QStringLiteral("저장 실패: 쓰기 권한이 없어요"), permissionMessage}},
            {QStringLiteral("ACCESS IS DENIED"), {QStringLiteral("저장 실패: 쓰기 권한이 없어요"), permissionMessage}},
            {QStringLiteral("권한이 없습니다"), {QStringLiteral("저장 실패: 쓰기 권한이 없어요"), permissionMessage}},
            {QStringLiteral("No space left on device"),
             {QStringLiteral("저장 실패: No space left on device"), plainMessage}},
            {QStringLiteral("permission denied: /etc"), {QStringLiteral("저장 실패: permission denied: /etc"), plainMessage}},
    };
    for (const auto& [failure, banner] : cases) {
        SCOPED_TRACE(failure.toStdString());
        EditorTabData tab = fileTab(DocumentExternalChange::none);
        tab.saveFailure = failure;
        EXPECT_EQ(saveFailureBannerOf(tab), banner);
    }
    // Without a save failure there is no banner, whatever else the tab holds.
    EXPECT_EQ(saveFailureBannerOf(fileTab(DocumentExternalChange::none)), std::nullopt);
}

TEST(EditorStackBanners, BadgesNameTheChangeAndNeverMarkAToolTab)
{
    EXPECT_EQ(externalChangeBadgeOf(fileTab(DocumentExternalChange::modified)), QStringLiteral("디스크에서 바뀜"));
    EXPECT_EQ(externalChangeBadgeOf(fileTab(DocumentExternalChange::deleted)), QStringLiteral("디스크에서 삭제됨"));
    EXPECT_EQ(externalChangeBadgeOf(fileTab(DocumentExternalChange::renamed)), QStringLiteral("디스크에서 이름이 바뀜"));
    EXPECT_EQ(externalChangeBadgeOf(fileTab(DocumentExternalChange::none)), std::nullopt);
    EXPECT_TRUE(showsDirtyBadge(fileTab(DocumentExternalChange::none, true)));

    // This tab has an external change, unsaved edits and a save failure, so a file tab like it
    // would show both badges and both banners. Replacing the id with a tool's is enough to
    // suppress them, which shows that the kind of id decides.
    EditorTabData preview = fileTab(DocumentExternalChange::modified, true);
    preview.tabId = previewToolTab();
    preview.saveFailure = QStringLiteral("x");
    EXPECT_FALSE(showsDirtyBadge(preview));
    EXPECT_EQ(externalChangeBadgeOf(preview), std::nullopt);
    EXPECT_EQ(externalChangeBannerOf(preview), std::nullopt);
    EXPECT_EQ(saveFailureBannerOf(preview), std::nullopt);
}

} // namespace
} // namespace varnel::editor_app
