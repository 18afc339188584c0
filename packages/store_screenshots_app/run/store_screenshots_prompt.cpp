/*
 * Builds the texts and the command line that drive a coding-tool session. A new run pairs the
 * first prompt with a fresh session id; a resumed one pairs the short resume prompt with the id
 * already in use, and both go through the same argument builder. The first prompt is collected as
 * separate lines and joined at the end, so a part the request leaves out adds no blank line.
 */
#include "store_screenshots_app/run/store_screenshots_prompt.h"

#include <QRandomGenerator>

namespace varnel::store_screenshots_app {

QString storeScreenshotsPrompt(const StoreScreenshotsRequest& request)
{
    QList<QString> undecided;
    if (!request.brandColor)
        undecided.append(QStringLiteral("브랜드 색"));
    if (request.targets.isEmpty())
        undecided.append(QStringLiteral("대상 스토어"));
    if (!request.copy)
        undecided.append(QStringLiteral("문구"));

    QList<QString> lines;
    if (request.source == ScreenSourceKind::figma) {
        lines.append(QStringLiteral("키트의 Inputs 페이지에 화면 넣었어. ") + request.appName + QStringLiteral(" 스토어 스크린샷 만들어줘."));
    } else {
        lines.append(request.appName + QStringLiteral(" 스토어 스크린샷 만들어줘. 화면은 ") + request.screensPath.value_or(QString()) +
                     QStringLiteral(" 폴더 PNG야."));
    }
    if (request.brandColor)
        lines.append(QStringLiteral("브랜드 색 ") + *request.brandColor + QLatin1Char('.'));
    if (!request.targets.isEmpty()) {
        QList<QString> labels;
        for (StoreTarget target : request.targets)
            labels.append(storeTargetLabel(target));
        lines.append(QStringLiteral("대상 스토어는 ") + labels.join(QStringLiteral(", ")) + QStringLiteral("로 해줘."));
    }
    if (request.copy)
        lines.append(QStringLiteral("장별 문구는 아래대로 써줘:\n") + *request.copy);
    // With only the colour missing, the line begins "정하지 않은 브랜드 색은"; with colour and copy missing,
    // 문구 comes last and it begins "정하지 않은 브랜드 색 · 문구는".
    if (!undecided.isEmpty()) {
        // The particle follows the last item's final syllable: 색 ends in a consonant, the others do not.
        const QString particle = undecided.last() == QStringLiteral("브랜드 색") ? QStringLiteral("은") : QStringLiteral("는");
        lines.append(QStringLiteral("정하지 않은 ") + undecided.join(QStringLiteral(" · ")) + particle +
                     QStringLiteral(" 화면을 보고 정한 뒤 무엇을 썼는지 알려줘."));
    }
    if (request.exportJpg)
        lines.append(QStringLiteral("다 되면 jpg로 내보내줘."));
    return lines.join(QLatin1Char('\n'));
}

QString storeScreenshotsResumePrompt(const QList<QString>& hosts)
{
    return QStringLiteral("막혔던 호스트(") + hosts.join(QStringLiteral(", ")) + QStringLiteral(")를 허용했어. 하던 작업을 이어서 해줘.");
}

QList<QString> storeScreenshotsClaudeArguments(const QList<QString>& extraDirectories, const QString& model, const QString& prompt,
                                               bool resume, const QString& sessionId)
{
    // Both flags take the same id: one opens a new session under it, the other finds that session
    // again. Permission prompts are skipped, so the limits on the tool are the trust check and the
    // sandbox in StoreScreenshotsRun::open.
    QList<QString> arguments{resume ? QStringLiteral("--resume") : QStringLiteral("--session-id"), sessionId,
                             QStringLiteral("--dangerously-skip-permissions")};
    // A blank model adds no option, which leaves the choice to the tool.
    const QString trimmedModel = model.trimmed();
    if (!trimmedModel.isEmpty())
        arguments << QStringLiteral("--model") << trimmedModel;
    for (const QString& directory : extraDirectories)
        arguments << QStringLiteral("--add-dir") << directory;
    arguments << QStringLiteral("--") << prompt;
    return arguments;
}

QString newClaudeSessionId(const RandomBytes& random)
{
    quint8 bytes[16];
    if (random) {
        random(bytes, 16);
    } else {
        for (quint8& byte : bytes)
            byte = quint8(QRandomGenerator::system()->bounded(256));
    }
    // The version and variant bits replace random ones: a byte 0xFF becomes 0x4F here and 0xBF on
    // the next line, so the third group starts with 4 and the fourth with 8, 9, a or b.
    bytes[6] = quint8((bytes[6] & 0x0F) | 0x40);
    bytes[8] = quint8((bytes[8] & 0x3F) | 0x80);
    const QString hex = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), 16).toHex());
    return hex.mid(0, 8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') + hex.mid(12, 4) + QLatin1Char('-') + hex.mid(16, 4) +
           QLatin1Char('-') + hex.mid(20, 12);
}

} // namespace varnel::store_screenshots_app
