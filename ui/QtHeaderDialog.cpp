#include "ui/QtHeaderDialog.h"

#include "ui/TranslationTable.h"

#include <QLineEdit>
#include <QPushButton>

namespace zw {

namespace {

QString headerText(std::string_view section, std::string_view key, int column)
{
    const TranslationRow* row = builtinHeaderTable().find(section, key);
    return row ? QString::fromStdString(row->in(column)) : QString();
}

} // namespace

QtHeaderDialog::~QtHeaderDialog() = default;

void QtHeaderDialog::open(const std::string& text, const std::string& caption, bool chinese)
{
    // Created anew for every use, as each caller may give it another caption.
    confirmed_.reset();
    dialog_ = std::make_unique<QDialog>(mainWindow_, Qt::Dialog | Qt::WindowStaysOnTopHint |
                                                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QDialog& d = *dialog_;
    d.setObjectName("Header1");
    // The caller waits for the headline half-way through its work (a recording that has no file yet,
    // a printout): nothing in the window may act until the dialog is closed.
    d.setWindowModality(Qt::WindowModal);
    // Its own table: Chinese or English, never German.
    const int column = chinese ? 2 : 1;
    d.setWindowTitle(caption.empty() ? headerText("stCaptions", "THeader1", column)
                                     : QString::fromStdString(caption));
    d.setFixedSize(738, 108);
    d.setStyleSheet("QDialog { background: navy; } QLineEdit { background: silver; font: bold 10pt Arial; }"
                    "QPushButton { font: bold 9pt Arial; }");

    auto* edit = new QLineEdit(&d);
    edit->setObjectName("HeaderEdit1");
    edit->setGeometry(2, 2, d.width() - 12, 26);
    edit->setToolTip(headerText("stHints", "HeaderEdit1", column));
    auto* ok = new QPushButton(headerText("stCaptions", "HeaderOK1", column), &d);
    ok->setObjectName("HeaderOK1");
    ok->setGeometry(296, 37, 77, 24);
    QObject::connect(ok, &QPushButton::clicked, &d, [this, edit] {
        confirmed_ = edit->text().toStdString();
        dialog_->hide();
    });

    if (mainWindow_) d.move(mainWindow_->geometry().center() - d.rect().center());
    d.show();
    // Typing goes into the headline at once: without this the keyboard stays with the main window,
    // which the dialog holds, wherever the window system does not hand new windows the focus itself.
    d.activateWindow();
    edit->clear();
    edit->setFocus();
    edit->setText(QString::fromStdString(text));
}

bool QtHeaderDialog::isOpen() const
{
    return dialog_ && dialog_->isVisible();
}

} // namespace zw
