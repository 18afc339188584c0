/*
 * Turns account and workspace state into plain values for the shell to show. An account is first
 * reduced to its display values, from which the settings section is then built together with the
 * sign-out action. The notice choice is separate and depends only on its inputs.
 */
#include "varnel/renewed_shell/renewed_shell_values.h"

namespace varnel::app {

RenewedAccountValues renewedAccountValues(const customer_app::CustomerAccount& account)
{
    // A name of spaces only counts as blank and gives way to the business name, which is passed on
    // even if it is blank too.
    const bool blankName = account.displayName.trimmed().isEmpty();
    const bool blankBusiness = account.businessName.trimmed().isEmpty();
    return {
        .name = blankName ? account.businessName : account.displayName,
        .email = account.email,
        // The app state exists only for administrator accounts.
        .role = QStringLiteral("Admin"),
        .businessName = blankBusiness ? std::nullopt : std::optional<QString>(account.businessName),
    };
}

RenewedNoticeChoice chooseRenewedNotice(const RenewedNoticeInputs& inputs)
{
    // The workspace check comes before the connection, so an offline user with revoked access sees
    // only this notice. An error text, when present, replaces the standard message even if access
    // was revoked as well.
    if (inputs.accessRevoked || inputs.workspaceError) {
        return {
            .kind = RenewedNoticeKind::workspaceCheck,
            .title = QStringLiteral("작업 공간 확인이 필요해요"),
            .message = inputs.workspaceError.value_or(
                QStringLiteral("이 작업 공간의 권한이 바뀌었어요. 저장 중인 내용을 정리한 뒤 다른 작업 공간을 선택해 주세요.")),
            .buttonText = QStringLiteral("다시 확인"),
            .buttonHeight = 40,
            .buttonPrimary = false,
            .buttonEnabled = !inputs.workspaceBusy,
        };
    }
    // An unknown connection state is treated like online: the default choice is returned.
    if (!inputs.connection || *inputs.connection == customer_app::CustomerConnectionStatus::online)
        return {};
    return {.kind = RenewedNoticeKind::connection};
}

// The role texts and features are fixed and do not come from the account's role; the sign-out is
// moved into the section, which then owns it.
RenewedAccountSection renewedAccountSection(const RenewedAccountValues& account, std::function<void()> signOut)
{
    return {
        .displayName = account.name,
        .email = account.email,
        .serverLabel = QStringLiteral("서버에서 확인한 계정"),
        .roleText = QStringLiteral("Admin"),
        .roleDescription = QStringLiteral("관리자"),
        .features = {QStringLiteral("말로 앱 만들기 · 미리보기 · 공유"), QStringLiteral("코드 편집 · 터미널 · 실행"),
                     QStringLiteral("외부 에이전트 · 이어받기 · 승인"), QStringLiteral("작업 보드 · 지식 · 문서 게시")},
        .note = QStringLiteral("로그인할 때 서버에서 확인한 권한이에요. 서버 기능은 요청할 때 권한을 다시 확인해요."),
        .signOut = std::move(signOut),
    };
}

} // namespace varnel::app
