#include "ui/Languages.h"

#include "files/TextLines.h"
#include "measure/ScaleOperations.h"
#include "panel/Context.h"
#include "panel/Version.h"
#include "params/PageArrangement.h"
#include "service/Adjustment.h"
#include "ui/AccessLevel.h"
#include "ui/LabelledValues.h"
#include "ui/LanguageApply.h"
#include "ui/Layout.h"

#include <algorithm>

namespace zw {

namespace {

// Three languages of some thousand texts, with room to spare; a larger file is not a translation file.
constexpr std::size_t MaxTranslationFileBytes = 1024 * 1024;

constexpr const char* LanguageItems[] = {"English1", "German1",  "Chinese1",
                                         "Spanish1", "Italian1", "French1"};

const layout::Component* componentNamed(std::string_view name)
{
    for (const auto& c : layout::windowComponents())
        if (c.name == name) return &c;
    return nullptr;
}

int tagOf(std::string_view name)
{
    const auto* component = componentNamed(name);
    return component ? component->tag : 0;
}

void languagechange(Context& c, std::string_view sender)
{
    if (c.access.LanguageSetting <= 0) return;
    int language = tagOf(sender);
    if (language < 1 || language > 6) language = 1;
    c.access.LanguageSetting = language;
    checkLanguageItem(c, language);
    setLanguageColumn(c, columnOfLanguage(language));
    // Texts the program wrote for a state follow the language too: the setpoint captions for the
    // scale mode, the gross/net button, the adjustment prompt, the selected address and the
    // calibration counter.
    arrangeSetpoints(c.form, c.form.itemIndex("PSFU1"), menuLanguage(c.form));
    translateNetCaption(c);
    translatePrompt(c);
    translateLabelledValues(c.form);

    c.dialogs.setBusyCursor(true);
    c.status(c.german() ? " bitte warten" : " wait please");
    ApplyAccessLevel(c);
    c.status(VersionText);
    c.dialogs.setBusyCursor(false);
    c.status("");
}

} // namespace

int columnOfLanguage(int languageSetting)
{
    if (languageSetting == 2) return 3;
    if (languageSetting == 3) return 2;
    return languageSetting;
}

void checkLanguageItem(Context& c, int languageSetting)
{
    for (int i = 0; i < 6; ++i) c.form.setChecked(LanguageItems[i], i + 1 == languageSetting);
}

void setLanguageColumn(Context& c, int column)
{
    if (column < 1 || column > LanguageColumns) {
        c.dialogs.information(std::to_string(column) +
                              " - is not a valid property value!\rValue must be within [1.." +
                              std::to_string(LanguageColumns) + "]!");
        return;
    }
    c.lang.column = column;
    applyTranslations(c.form, layout::windowComponents(), c.lang.siLang1, column);
    if (c.lang.applyToDialogs) c.lang.applyToDialogs(column, c.lang.siLang1);
    if (c.trend) c.trend->showTexts(c.lang.siLang1, column);
}

std::string tableCaption(const Context& c, std::string_view name)
{
    if (const auto* row = c.lang.siLang1.find("stCaptions", name)) return row->in(c.lang.column);
    const auto* component = componentNamed(name);
    return component ? std::string(component->text) : std::string();
}

void loadTranslationFile(Context& c)
{
    const std::string path = c.paths.ProgramDir + TranslationFileName;
    if (!fileExists(path)) return;
    const FileText file = readFileText(path, MaxTranslationFileBytes);
    if (!file.text) {
        c.dialogs.information("Error opening File " + path + "\n" + file.error);
        return;
    }
    const ParsedTranslations parsed = parseTranslations(*file.text);
    // A row the window would pass over is as wrong as a damaged one: a misspelt name or a list of
    // another length would otherwise leave its texts English without a word.
    const std::string error =
        parsed.table ? firstRowPassedOver(*parsed.table, layout::windowComponents()) : parsed.error;
    if (!error.empty()) {
        c.dialogs.information(path + ", " + error + "\nThe program keeps its built-in texts.");
        return;
    }
    auto& rows = c.lang.siLang1.rows;
    for (const auto& row : parsed.table->rows) {
        auto same = std::find_if(rows.begin(), rows.end(), [&](const TranslationRow& r) {
            return r.section == row.section && r.key == row.key;
        });
        if (same != rows.end())
            *same = row;
        else
            rows.push_back(row);
    }
}

const HandlerTable& languageHandlers()
{
    static const HandlerTable table{{"languagechange", languagechange}};
    return table;
}

} // namespace zw
