/*
 * Keeps the fixed catalogue of commands and turns rows of it into a registry. buildShellCommands
 * passes the catalogue to buildShellCommandsFrom, which looks up each row's handler by id and
 * gives the command two separate conditions: whether a handler existed at build time, and what
 * `allowed` answers when asked. Ids are compared as plain strings, so renaming one means changing
 * the catalogue, the list of ids allowed without local work and the keys of the handlers together.
 */
#include "shell_app/menu/shell_commands.h"

namespace varnel::shell_app {

QString titleOf(ShellMenu menu)
{
    switch (menu) {
    case ShellMenu::file:
        return QStringLiteral("File");
    case ShellMenu::edit:
        return QStringLiteral("Edit");
    case ShellMenu::view:
        return QStringLiteral("View");
    case ShellMenu::run:
        return QStringLiteral("Run");
    case ShellMenu::help:
        return QStringLiteral("Help");
    }
    // Reached only by a value that is none of the enumerators, such as one made by a cast; the
    // answer is then a null string. Without a default case, compilers can still warn when a new
    // enumerator lacks its title.
    return {};
}

// Built on the first call and shared from then on, so the reference stays valid while the program
// runs. Ids must stay unique, because registration refuses a repeated one.
const QList<ShellCommandSpec>& shellCommandTable()
{
    using M = ShellMenu;
    // A row whose menu is std::nullopt, such as "run.rerun", is registered like the others. The
    // builder below reads only the id and the label; the menu and the destructive flag are for
    // code that reads the table itself.
    static const QList<ShellCommandSpec> rows{
        {QStringLiteral("workspace.open"), QStringLiteral("«폴더 열기…»"), M::file, false},
        {QStringLiteral("editor.save"), QStringLiteral("«저장»"), M::file, false},
        {QStringLiteral("editor.saveAll"), QStringLiteral("«모두 저장»"), M::file, false},
        {QStringLiteral("editor.closeTab"), QStringLiteral("«탭 닫기»"), M::file, false},
        {QStringLiteral("workspace.close"), QStringLiteral("«워크스페이스 닫기»"), M::file, false},
        {QStringLiteral("app.quit"), QStringLiteral("«종료»"), M::file, false},
        {QStringLiteral("app.checkForUpdates"), QStringLiteral("«업데이트 확인…»"), M::help, false},
        {QStringLiteral("editor.undo"), QStringLiteral("«실행 취소»"), M::edit, false},
        {QStringLiteral("editor.redo"), QStringLiteral("«다시 실행»"), M::edit, false},
        {QStringLiteral("editor.find"), QStringLiteral("«찾기»"), M::edit, false},
        {QStringLiteral("editor.replace"), QStringLiteral("«바꾸기»"), M::edit, false},
        {QStringLiteral("editor.reloadFromDisk"), QStringLiteral("«디스크에서 다시 읽기»"), std::nullopt, true},
        {QStringLiteral("editor.keepMyEdits"), QStringLiteral("«내 편집 유지»"), std::nullopt, false},
        {QStringLiteral("editor.splitRight"), QStringLiteral("«오른쪽으로 분할»"), M::view, false},
        {QStringLiteral("view.navigation"), QStringLiteral("«탐색 보기»"), M::view, false},
        {QStringLiteral("view.search"), QStringLiteral("«검색 보기»"), M::view, false},
        {QStringLiteral("view.problems"), QStringLiteral("«문제 보기»"), M::view, false},
        {QStringLiteral("view.terminal"), QStringLiteral("«터미널 보기»"), M::view, false},
        {QStringLiteral("search.workspace"), QStringLiteral("«워크스페이스 검색»"), M::view, false},
        {QStringLiteral("search.replaceAll"), QStringLiteral("«모두 바꾸기»"), std::nullopt, true},
        {QStringLiteral("search.stop"), QStringLiteral("«검색 중지»"), std::nullopt, false},
        {QStringLiteral("run.start"), QStringLiteral("«실행: <이름>»"), M::run, false},
        {QStringLiteral("run.stop"), QStringLiteral("«중지: <이름>»"), M::run, true},
        {QStringLiteral("run.rerun"), QStringLiteral("«다시 실행: <이름>»"), std::nullopt, false},
        {QStringLiteral("preview.inspect"), QStringLiteral("«요소 선택 켜기/끄기»"), M::run, false},
        {QStringLiteral("terminal.new"), QStringLiteral("«새 터미널»"), M::run, false},
        {QStringLiteral("terminal.kill"), QStringLiteral("«터미널 종료»"), std::nullopt, true},
        {QStringLiteral("terminal.closeTab"), QStringLiteral("«세션 탭 닫기»"), std::nullopt, false},
        {QStringLiteral("language.restart"), QStringLiteral("«언어 서버 다시 시작»"), std::nullopt, false},
        {QStringLiteral("crossing.showTask"), QStringLiteral("«작업 보기»"), std::nullopt, false},
    };
    return rows;
}

// Each id has to match its row in the table letter for letter; a misspelt one would simply match
// nothing, with no error.
const QStringList& commandsAllowedWithoutLocalWork()
{
    static const QStringList ids{QStringLiteral("editor.save"),     QStringLiteral("editor.saveAll"),
                                 QStringLiteral("editor.closeTab"), QStringLiteral("workspace.close"),
                                 QStringLiteral("app.quit"),        QStringLiteral("app.checkForUpdates"),
                                 QStringLiteral("run.stop"),        QStringLiteral("terminal.kill"),
                                 QStringLiteral("terminal.closeTab")};
    return ids;
}

// Goes through the rows, not the handlers, so a handler whose id has no row is ignored without an
// error.
ui::VarnelCommandRegistry buildShellCommandsFrom(const QList<ShellCommandSpec>& rows, std::function<bool(const QString& id)> allowed,
                                                 const ShellCommandHandlers& handlers)
{
    ui::VarnelCommandRegistry registry;
    for (const ShellCommandSpec& row : rows) {
        const auto found = handlers.constFind(row.id);
        // An id can be present with an empty std::function; that counts as having no handler.
        const bool hasHandler = found != handlers.constEnd() && *found;
        // The empty lambda gives the command something callable, since calling an empty
        // std::function throws.
        std::function<void()> handler = hasHandler ? *found : std::function<void()>([] {});
        // The condition outlives this loop and perhaps `rows` too, so it captures copies of the id
        // and of `allowed`, not the reference `row`.
        const QString id = row.id;
        // hasHandler is fixed here, so a handler added to the hash later does not enable the
        // command; only the answer of `allowed` can change afterwards.
        ui::VarnelCommand command(row.id, row.label, std::move(handler), [allowed, id] { return allowed(id); }, hasHandler);
        // Refuses a repeated id with a StateError naming it.
        registry.registerCommand(std::move(command));
    }
    return registry;
}

ui::VarnelCommandRegistry buildShellCommands(std::function<bool(const QString& id)> allowed, const ShellCommandHandlers& handlers)
{
    return buildShellCommandsFrom(shellCommandTable(), std::move(allowed), handlers);
}

} // namespace varnel::shell_app
