#include "ui/QtLanguage.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

namespace zw {

namespace {

// The table's dialog captions, found by the english text without its "&" marker, so that "Yes"
// also answers Qt's "&Yes". Texts the table leaves empty go on to Qt's own translation.
class CaptionTranslator : public QTranslator {
public:
    void load(int column, const TranslationTable& table)
    {
        texts_.clear();
        for (const auto& row : table.rows)
            if (row.section == "stDlgsCaptions" && !row.values[column - 1].empty())
                texts_.insert(QString::fromStdString(row.key).remove('&'),
                              QString::fromStdString(row.values[column - 1]));
    }

    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        return texts_.value(QString::fromUtf8(sourceText).remove('&'));
    }
    bool isEmpty() const override { return texts_.isEmpty(); }

private:
    QHash<QString, QString> texts_;
};

const char* qtCatalogue(int column)
{
    if (column == 2) return "qtbase_zh_CN";
    if (column == 3) return "qtbase_de";
    return nullptr;
}

} // namespace

QtLanguage::QtLanguage()
    : qt_(std::make_unique<QTranslator>()), captions_(std::make_unique<CaptionTranslator>())
{
}

QtLanguage::~QtLanguage()
{
    QCoreApplication::removeTranslator(captions_.get());
    QCoreApplication::removeTranslator(qt_.get());
}

void QtLanguage::apply(int column, const TranslationTable& table)
{
    QCoreApplication::removeTranslator(captions_.get());
    QCoreApplication::removeTranslator(qt_.get());
    // English is Qt's own language, with its "&" markers.
    if (column == 1) return;
    // A missing catalogue (Qt's translations not installed) leaves Qt's english texts.
    if (const char* name = qtCatalogue(column);
        name && qt_->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt_.get());
    static_cast<CaptionTranslator&>(*captions_).load(column, table);
    // Installed last, so it is asked first.
    QCoreApplication::installTranslator(captions_.get());
}

} // namespace zw
