/*
 * Builds the rows for one search text by plain substring tests: matching projects first, then
 * sessions, then keyword commands, and for an empty text three fixed commands at the end. An empty
 * text is contained in every string, so it lists everything. Project and session rows point back
 * by position, so a result is only meaningful together with the two lists it was built from.
 */
#include "renewal_app/command/renewal_command_entries.h"

namespace varnel::renewal_app {

QString renewalCommandSearchText(const QString& typed) { return typed.toLower(); }

QList<RenewalCommandEntry> renewalCommandEntries(const QList<projects_app::ProjectEntry>& projects,
                                                 const QList<RenewalSession>& sessions, const QString& search,
                                                 bool workspaceSearchAvailable)
{
    QList<RenewalCommandEntry> entries;
    for (int i = 0; i < projects.size(); ++i) {
        // The index is the place in the unfiltered list, not the row: if only the third project
        // matches, it becomes row 0 with index 2.
        if (renewalCommandSearchText(projects[i].name).contains(search))
            entries.append({.kind = RenewalCommandKind::project, .label = QStringLiteral("앱 · ") + projects[i].name, .index = i});
    }
    for (int i = 0; i < sessions.size(); ++i) {
        if (renewalCommandSearchText(sessions[i].title).contains(search))
            entries.append({.kind = RenewalCommandKind::session, .label = QStringLiteral("세션 · ") + sessions[i].title, .index = i});
    }
    // A command matches when its phrase holds the typed text, so typing past the phrase drops it.
    struct Keyword {
        RenewalCommandKind kind;
        // Compared as written, without lower-casing, so Latin words in a phrase must be lower case
        // or no search text could match them.
        const char16_t* phrase;
        const char16_t* label;
        const char16_t* key;
    };
    static constexpr Keyword keywords[] = {
        {RenewalCommandKind::deploy, u"배포 deployment deploy", u"배포 관리", u"renewal.command.deploy"},
        {RenewalCommandKind::storeScreenshots, u"스토어 스크린샷 만들기 store screenshots", u"스토어 스크린샷 만들기",
         u"renewal.command.storeScreenshots"},
        {RenewalCommandKind::resources, u"작업 현황 리소스 관리 resources tasks", u"작업 현황 · 리소스 관리",
         u"renewal.command.resources"},
    };
    // One text can match several commands: "re" lies in both "store screenshots" and "resources",
    // while "dep" finds only the deploy row.
    for (const Keyword& keyword : keywords) {
        if (QString::fromUtf16(keyword.phrase).contains(search))
            entries.append({.kind = keyword.kind, .label = QString::fromUtf16(keyword.label), .key = QString::fromUtf16(keyword.key)});
    }
    if (search.isEmpty()) {
        entries.append({.kind = RenewalCommandKind::workspaceSearch, .label = QStringLiteral("현재 앱의 파일 검색"),
                        .enabled = workspaceSearchAvailable});
        entries.append({.kind = RenewalCommandKind::home, .label = QStringLiteral("대시보드로 이동")});
        entries.append({.kind = RenewalCommandKind::settings, .label = QStringLiteral("설정 열기")});
    }
    return entries;
}

void PrintTo(const RenewalCommandEntry& entry, std::ostream* out)
{
    *out << entry.label.toStdString() << (entry.enabled ? "" : " (disabled)");
}

} // namespace varnel::renewal_app
