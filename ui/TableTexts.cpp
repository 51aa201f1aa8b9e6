/*
 * Lists the table texts that belong to no control and reads one of them from a translation table.
 */
#include "ui/TableTexts.h"

namespace zw {

const std::vector<TableText>& tableTextsBeyondTheWindow()
{
    using namespace tableText;
    // Built once on first call, then shared by every caller.
    static const std::vector<TableText> texts{TrendTitle,    TrendPause,        TrendLive,
                                              TrendOpenFile, TrendExportCsv,    TrendExportPng,
                                              TrendTimeAxis, TrendFileTimeAxis, TrendNoValues,
                                              TrendDamaged,  RecordDialogTitle, RecordDialogFilter};
    return texts;
}

std::string textIn(const TranslationTable& table, int column, const TableText& text)
{
    const TranslationRow* row = table.find(text.section, text.key);
    // Without a row, the English text from the constant is returned instead.
    return row ? row->in(column) : std::string(text.english);
}

} // namespace zw
