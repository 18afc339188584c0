/*
 * Holds the kit's texts as constant tables and finds the right one by item, scope, language code
 * or locale. Lookups through a scope read the table pointer that a delegate stored there, while
 * lookups by locale reduce to the language code and search the tables; both end in English when
 * nothing fits. Strings are matched to the fields of Texts by position alone, and as all are const
 * char*, two swapped entries still compile. A further language needs only a further row.
 */
#include "vexa_kit/locale/vexa_localizations.h"

#include "vexa_kit/locale/localizations_scope.h"

#include <array>

namespace varnel::vexa_kit {

namespace {

// Field order: loading, dismiss, cancel, save, navigation, divider, divider position prefix, picked up,
// entered target, dropped, cancelled, colour placeholder, recent title, separator, select empty, banner,
// command move, command activate, command dismiss.
constexpr std::array kTables{
        VexaLocalizations("en", {"Loading", "Dismiss", "Cancel", "Save", "Navigation", "Resize panels", "Divider at ",
                                 "Picked up.", "Over a drop target.", "Dropped.", "Cancelled.", "No colour picked",
                                 "Recently used", "Separator", "No results", "Banner", "Navigate", "Select", "Close"}),
        VexaLocalizations("ar", {"جارٍ التحميل", "تجاهل", "إلغاء", "حفظ", "تنقل", "تغيير حجم اللوحة", "موضع الخط الفاصل ",
                                 "تم الالتقاط.", "أنت فوق هدف الإسقاط.", "تم الإسقاط.", "تم الإلغاء.", "لم يتم اختيار لون",
                                 "المستخدمة مؤخرًا", "فاصل", "لا نتائج", "لافتة", "التنقل", "تحديد", "إغلاق"}),
        VexaLocalizations("de", {"Lädt", "Schließen", "Abbrechen", "Speichern", "Navigation", "Panelgröße ändern",
                                 "Teiler bei ", "Aufgenommen.", "Über Ziel.", "Abgelegt.", "Abgebrochen.",
                                 "Keine Farbe gewählt", "Zuletzt verwendet", "Trennlinie", "Kein Ergebnis", "Banner",
                                 "Navigieren", "Auswählen", "Schließen"}),
        VexaLocalizations("es", {"Cargando", "Descartar", "Cancelar", "Guardar", "Navegación", "Ajustar panel",
                                 "Separador en ", "Recogido.", "Sobre el objetivo de soltar.", "Soltado.", "Cancelado.",
                                 "Ningún color elegido", "Usados recientemente", "Separador", "Sin resultados", "Banner",
                                 "Navegar", "Seleccionar", "Cerrar"}),
        VexaLocalizations("fr", {"Chargement", "Ignorer", "Annuler", "Enregistrer", "Navigation",
                                 "Redimensionner le panneau", "Séparateur à ", "Saisi.", "Au-dessus de la cible de dépôt.",
                                 "Déposé.", "Annulé.", "Aucune couleur choisie", "Utilisées récemment", "Séparateur",
                                 "Aucun résultat", "Bannière", "Naviguer", "Sélectionner", "Fermer"}),
        VexaLocalizations("it", {"Caricamento", "Ignora", "Annulla", "Salva", "Navigazione", "Ridimensiona pannello",
                                 "Divider ", "Afferrato.", "Sopra destinazione.", "Rilasciato.", "Annullato.",
                                 "Nessun colore scelto", "Usati di recente", "Separatore", "Nessun risultato", "Banner",
                                 "Naviga", "Seleziona", "Chiudi"}),
        VexaLocalizations("ja", {"読み込み中", "閉じる", "キャンセル", "保存", "ナビゲーション", "パネルサイズ調整", "分割線 ",
                                 "持ち上げました。", "ドロップ対象に入りました。", "ドロップしました。", "キャンセルしました。",
                                 "色が選択されていません", "最近使用した色", "区切り線", "結果なし", "バナー", "移動", "選択",
                                 "閉じる"}),
        VexaLocalizations("ko", {"로딩 중", "닫기", "취소", "저장", "탐색", "패널 크기 조절", "분할선 ", "집었어요.",
                                 "드롭 대상 위예요.", "놓았어요.", "취소했어요.", "고른 색이 없어요", "최근 사용", "구분선",
                                 "검색 결과가 없어요", "배너", "이동", "선택", "닫기"}),
        VexaLocalizations("pt", {"Carregando", "Dispensar", "Cancelar", "Salvar", "Navegação", "Redimensionar painel",
                                 "Divisor em ", "Item pego.", "Em cima do destino de soltar.", "Solto.", "Cancelado.",
                                 "Nenhuma cor escolhida", "Usadas recentemente", "Separador", "Sem resultados", "Banner",
                                 "Navegar", "Selecionar", "Fechar"}),
        VexaLocalizations("ru", {"Загрузка", "Закрыть", "Отмена", "Сохранить", "Навигация", "Изменить размер панели",
                                 "Разделитель ", "Захвачено.", "На области для сброса.", "Отпущено.", "Отменено.",
                                 "Цвет не выбран", "Недавние", "Разделитель", "Нет результатов", "Баннер", "Навигация",
                                 "Выбрать", "Закрыть"}),
        VexaLocalizations("zh", {"加载中", "关闭", "取消", "保存", "导航", "调整面板大小", "分割线 ", "已拾取。",
                                 "在可放置目标上。", "已放下。", "已取消。", "未选择颜色", "最近使用", "分隔线", "无结果",
                                 "横幅", "导航", "选择", "关闭"}),
};

} // namespace

// The first row must stay English, since every fallback in this class ends here.
const VexaLocalizations& VexaLocalizations::defaults()
{
    return kTables[0];
}

// The reference points into a constant table that lives as long as the program, so it may be kept.
// It does not follow a later change of language; the item has to be asked again for that.
const VexaLocalizations& VexaLocalizations::of(QQuickItem* item)
{
    return loadedIn(LocalizationsScope::nearest(item));
}

const VexaLocalizations& VexaLocalizations::loadedIn(const LocalizationsScope* scope)
{
    // The variant must hold exactly a const VexaLocalizations pointer, the type the kit's delegate
    // stores. A missing resource or a value that cannot be converted to it gives null and so leads
    // to English.
    const auto* texts = scope ? scope->resource(resourceType()).value<const VexaLocalizations*>() : nullptr;
    return texts ? *texts : defaults();
}

// Matches the whole code, case included: "de" finds German, but "DE" or "de_AT" falls back to
// English. Use forLocale to have the territory cut off first.
const VexaLocalizations& VexaLocalizations::forLanguage(const QString& languageCode)
{
    // A linear search is enough for a handful of rows; were a code listed twice, the earlier row
    // would win.
    for (const auto& table : kTables)
        if (languageCode == QLatin1String(table.language_))
            return table;
    return defaults();
}

const VexaLocalizations& VexaLocalizations::forLocale(const QLocale& locale)
{
    // QLocale names are "<language>_<territory>" (or with a script); the language part decides alone.
    const QString name = locale.name();
    // "pt_PT" is cut to "pt" and gets the Portuguese table; a name without an underscore, such as
    // "C", is passed on whole and ends in English.
    return forLanguage(name.section(QLatin1Char('_'), 0, 0));
}

// For 42 the English table gives "Divider at 42%". The space before the number belongs to the
// prefix in the table, so a translation that drops it would join the word and the digits.
// QString::number writes plain 0-9 digits whatever the language, Arabic included, and a negative
// number keeps its minus sign.
QString VexaLocalizations::resizableDividerPositionLabel(int percent) const
{
    return text(texts_.resizableDividerPositionPrefix) + QString::number(percent) + QLatin1Char('%');
}

} // namespace varnel::vexa_kit
