/*
 * Turns the state of a tab into the texts shown for it, without keeping any state of its own.
 * External changes and save failures are judged separately, so one tab can get a banner for each
 * at the same time. Tool tabs get no banner and no badge, because those functions check for a file
 * tab first.
 */
#include "editor_app/stack/editor_stack_banners.h"

#include <QStringList>

namespace varnel::editor_app {

using core::DocumentExternalChange;

std::optional<EditorBannerText> externalChangeBannerOf(const EditorTabData& tab)
{
    if (!tab.isFile())
        return std::nullopt;
    const QString pathKey = tab.pathKey();
    // The last path segment, so "docs/a.md" gives "a.md". Only the texts for a modified file use
    // it; those for a deleted or renamed file show the whole key.
    const QString fileName = pathKey.section(u'/', -1);
    EditorBannerText banner;
    switch (tab.externalChange) {
    case DocumentExternalChange::none:
        return std::nullopt;
    case DocumentExternalChange::modified:
        banner.title = QStringLiteral("디스크에서 바뀌었습니다");
        // With unsaved edits the text warns that they exist; without them it only asks the user to
        // look at the disk contents.
        banner.message = tab.dirty
                ? QStringLiteral("다른 곳에서 %1 를 고쳤어요. 저장하지 않은 내 편집이 있어요.").arg(fileName)
                : QStringLiteral("다른 곳에서 %1 를 고쳤어요. 디스크 내용을 확인해 주세요.").arg(fileName);
        break;
    case DocumentExternalChange::deleted:
        banner.title = QStringLiteral("디스크에서 삭제되었습니다");
        banner.message = QStringLiteral("%1 파일이 디스크에서 삭제됐어요. 현재 편집 내용은 그대로 있어요.").arg(pathKey);
        break;
    case DocumentExternalChange::renamed:
        banner.title = QStringLiteral("디스크에서 이름이 바뀌었습니다");
        banner.message =
                QStringLiteral("%1 파일의 이름이나 위치가 바뀌었어요. 현재 편집 내용은 그대로 있어요.").arg(pathKey);
        break;
    }
    // Added to whichever message was chosen above. A reload failure on a tab with no external
    // change has already returned, so it shows no banner by itself.
    if (tab.reloadFailure)
        banner.message += QStringLiteral(" 다시 읽지 못했습니다: ") + *tab.reloadFailure;
    return banner;
}

bool offersReloadFromDisk(const EditorTabData& tab)
{
    return tab.externalChange == DocumentExternalChange::modified;
}

bool isPermissionFailure(const QString& message)
{
    static const QStringList permissionTexts = {
            QStringLiteral("permission denied"), QStringLiteral("permission denied."),
            QStringLiteral("access is denied"),  QStringLiteral("access is denied."),
            QStringLiteral("권한이 없습니다"),   QStringLiteral("쓰기 권한이 없어요"),
    };
    // The whole text must match, not a part of it: " Permission denied. " passes, while
    // "Permission denied: a.md" does not. As the message is lower-cased first, entries in the list
    // have to be lower case to be found.
    return permissionTexts.contains(message.trimmed().toLower());
}

std::optional<EditorBannerText> saveFailureBannerOf(const EditorTabData& tab)
{
    if (!tab.isFile() || !tab.saveFailure)
        return std::nullopt;
    const QString pathKey = tab.pathKey();
    // A permission failure gets a fixed title and advice to check the folder's permissions. Any
    // other failure puts its own text into the title, since that is the only place the reason
    // appears.
    if (isPermissionFailure(*tab.saveFailure)) {
        return EditorBannerText{
                QStringLiteral("저장 실패: 쓰기 권한이 없어요"),
                QStringLiteral("%1 를 저장하지 못했어요. 폴더 권한을 확인한 뒤 다시 시도하세요. 편집한 내용은 그대로 있어요.")
                        .arg(pathKey)};
    }
    return EditorBannerText{QStringLiteral("저장 실패: ") + *tab.saveFailure,
                            QStringLiteral("%1 를 저장하지 못했어요. 편집한 내용은 그대로 있어요.").arg(pathKey)};
}

std::optional<QString> externalChangeBadgeOf(const EditorTabData& tab)
{
    if (!tab.isFile())
        return std::nullopt;
    switch (tab.externalChange) {
    case DocumentExternalChange::none:
        return std::nullopt;
    case DocumentExternalChange::modified:
        return QStringLiteral("디스크에서 바뀜");
    case DocumentExternalChange::deleted:
        return QStringLiteral("디스크에서 삭제됨");
    case DocumentExternalChange::renamed:
        return QStringLiteral("디스크에서 이름이 바뀜");
    }
    // Reached only by a value that none of the cases names; it shows no badge.
    return std::nullopt;
}

bool showsDirtyBadge(const EditorTabData& tab)
{
    return tab.isFile() && tab.dirty;
}

} // namespace varnel::editor_app
