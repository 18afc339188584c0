#pragma once
// The Korean sentences with which the workspace chat refuses a proposal or an apply; the chat shows
// them unchanged, so they are kept word for word in one place.

namespace varnel::project_builder::refusals {

// Proposals.
inline constexpr char16_t screenshots[] = u"현재 앱 수정은 위젯 스크린샷을 함께 보내지 못해요. “위젯 스크린샷 포함”을 끄고 다시 보내 주세요.";
inline constexpr char16_t feedbackTooLarge[] = u"화면 피드백이 너무 커요. 요청을 나누어 보내 주세요.";
inline constexpr char16_t noRepository[] = u"프로젝트 파일을 확인하거나 수정하려면 Git으로 관리되는 앱 폴더를 열어 주세요.";
inline constexpr char16_t noSources[] =
    u"이 폴더에서는 앱 파일을 확인할 수 없어요. 앱이 들어 있는 폴더를 열어 주세요. 말로 새 앱을 만들려면 「새 앱」에서 시작해 주세요. 새 앱은 서버에 보관돼요.";
inline constexpr char16_t proposalTooLarge[] = u"변경안이 너무 커요. 한 화면씩 나누어 요청해 주세요.";
inline constexpr char16_t unverified[] = u"변경안을 확인하지 못했어요. 수정할 화면과 내용을 더 구체적으로 알려 주세요.";

// Paths, for proposals and applies alike.
inline constexpr char16_t outsideProject[] = u"프로젝트 밖의 파일은 수정할 수 없어요.";
inline constexpr char16_t linkedFile[] = u"연결된 파일은 수정할 수 없어요. 원본 프로젝트를 열어 주세요.";

// Applies.
inline constexpr char16_t otherRoot[] = u"이 변경은 다른 프로젝트의 기록이에요. 원래 프로젝트에서 다시 시도해 주세요.";
inline constexpr char16_t unsaved[] = u"저장하지 않은 편집이 있어요. 파일을 저장한 뒤 다시 시도해 주세요.";
inline constexpr char16_t changed[] = u"그동안 파일이 바뀌었어요. 현재 내용을 기준으로 다시 요청해 주세요.";
inline constexpr char16_t notApplied[] = u"파일 변경을 반영하지 못했어요.";
inline constexpr char16_t rollbackIncomplete[] = u"일부 파일을 복구하지 못했어요. 파일 변경 기록을 확인해 주세요.";
inline constexpr char16_t rolledBack[] = u"파일을 저장하지 못해 변경을 되돌렸어요. 쓰기 권한을 확인해 주세요.";

} // namespace varnel::project_builder::refusals
