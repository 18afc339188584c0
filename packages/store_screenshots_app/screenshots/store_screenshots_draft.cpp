/*
 * Checks what the person typed and turns it into the fixed input of a run. copyWith derives a new
 * draft from a change, the problem methods judge it, and toRequest converts a draft that has no
 * problem. Checking and converting both go through normalizeBrandColor, so a colour that passes
 * the check is the one the request carries. No state is kept between calls; apart from its
 * arguments, the code looks only at the file system, to resolve folder paths.
 */
#include "store_screenshots_app/screenshots/store_screenshots_draft.h"

#include <QDir>
#include <QFileInfo>

namespace varnel::store_screenshots_app {

namespace {

// The message in appNameProblem spells this number out, so the two change together.
constexpr qsizetype maxAppNameLength = 60;

bool isHexDigits(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}

// The path with its links resolved where it exists, so that a folder reached through a link into
// the project counts as inside it.
QString resolvedPath(const QString& path)
{
    // canonicalFilePath is empty for a path that does not exist; the fallback then only makes the
    // path absolute and tidies it, leaving links as they are.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : canonical;
}

} // namespace

std::optional<QString> normalizeBrandColor(const QString& text)
{
    QString digits = text.trimmed();
    if (digits.startsWith(u'#'))
        digits.remove(0, 1);
    // "#abc" has lost its "#" here, doubles to "aabbcc" and comes back as "#AABBCC". "##ab" is
    // also three long now, but its second "#" is no hex digit, so it falls through to the length
    // check and gives none.
    if (digits.size() == 3 && isHexDigits(digits)) {
        QString doubled;
        for (const QChar c : digits)
            doubled += QString(2, c);
        digits = doubled;
    }
    if (digits.size() != 6 || !isHexDigits(digits))
        return std::nullopt;
    return u'#' + digits.toUpper();
}

StoreScreenshotsDraft StoreScreenshotsDraft::copyWith(const StoreScreenshotsDraftChange& change) const
{
    StoreScreenshotsDraft next = *this;
    if (change.source)
        next.source = *change.source;
    if (change.folderPath)
        next.folderPath = change.folderPath;
    if (change.captureKind)
        next.captureKind = *change.captureKind;
    if (change.appName)
        next.appName = *change.appName;
    if (change.brandColor)
        next.brandColor = *change.brandColor;
    if (change.targets) {
        // The first mention of a store keeps its place: googlePlay, appStore, googlePlay becomes
        // googlePlay, appStore. An empty list clears the choice.
        next.targets.clear();
        for (const StoreTarget target : *change.targets)
            if (!next.targets.contains(target))
                next.targets.append(target);
    }
    if (change.copy)
        next.copy = *change.copy;
    if (change.exportJpg)
        next.exportJpg = *change.exportJpg;
    return next;
}

std::optional<QString> StoreScreenshotsDraft::appNameProblem() const
{
    // Runs of blanks inside the name count here although appNameFor collapses them, so the typed
    // name in a request is never longer than the one checked.
    if (appName.trimmed().size() > maxAppNameLength)
        return QStringLiteral("앱 이름은 60자 이하로 적어 주세요.");
    return std::nullopt;
}

std::optional<QString> StoreScreenshotsDraft::brandColorProblem() const
{
    // A blank colour is no problem, because the colour is optional; toRequest then passes none.
    if (brandColor.trimmed().isEmpty() || normalizeBrandColor(brandColor))
        return std::nullopt;
    return QStringLiteral("#RRGGBB 형식으로 적어 주세요. 예: #FF5A1F");
}

std::optional<QString> StoreScreenshotsDraft::problem(int captureCount) const
{
    // The order decides which message shows first: the screen source, then the colour, then the
    // name. The figma source has no condition of its own here.
    if (source == ScreenSourceKind::simulator && captureCount <= 0)
        return QStringLiteral("시뮬레이터 화면을 한 장 이상 찍어 주세요.");
    if (source == ScreenSourceKind::folder && !folderPath)
        return QStringLiteral("PNG 폴더를 골라 주세요.");
    if (auto colour = brandColorProblem())
        return colour;
    return appNameProblem();
}

QString StoreScreenshotsDraft::appNameFor(const QString& projectRoot) const
{
    const QString name = appName.simplified();
    if (!name.isEmpty())
        return name;
    // cleanPath drops a trailing slash, after which fileName would be empty: "/work/shop/" gives
    // "shop".
    return QFileInfo(QDir::cleanPath(projectRoot)).fileName();
}

StoreScreenshotsRequest StoreScreenshotsDraft::toRequest(const QString& projectRoot) const
{
    StoreScreenshotsRequest request;
    request.appName = appNameFor(projectRoot);
    request.source = source;
    switch (source) {
    case ScreenSourceKind::simulator:
        request.screensPath = QStringLiteral("./store-assets/screens");
        break;
    case ScreenSourceKind::folder:
        if (folderPath) {
            // Both paths are resolved before they are compared. The slash added to the root below
            // keeps "/work/app2" from counting as inside "/work/app", while "/work/app/shots"
            // becomes "./shots". A root of "/" already ends in its slash and so has a test of its
            // own.
            const QString root = resolvedPath(projectRoot);
            const QString folder = resolvedPath(*folderPath);
            if (folder == root) {
                request.screensPath = QStringLiteral(".");
            } else if (folder.startsWith(root + u'/') || (root == QStringLiteral("/") && folder.startsWith(root))) {
                request.screensPath = QStringLiteral("./") + QDir(root).relativeFilePath(folder);
            } else {
                // An outside folder stays as chosen, not resolved, and the same text goes into
                // extraDirectories, so the path the run is given is also the one the tool may
                // read.
                request.screensPath = *folderPath;
                request.extraDirectories = {*folderPath};
            }
        }
        break;
    case ScreenSourceKind::figma:
        break;
    }
    if (const QString copyText = copy.trimmed(); !copyText.isEmpty())
        request.copy = copyText;
    request.brandColor = normalizeBrandColor(brandColor);
    // Walking the enum instead of the draft's list restores declaration order: microsoftStore
    // chosen before appStore still gives appStore first. It relies on the enum's values running
    // from 0 without gaps.
    for (int index = 0; index < enumCount<StoreTarget>(); ++index)
        if (targets.contains(StoreTarget(index)))
            request.targets.append(StoreTarget(index));
    request.exportJpg = exportJpg;
    return request;
}

} // namespace varnel::store_screenshots_app
