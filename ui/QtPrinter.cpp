#include "ui/QtPrinter.h"

#include "link/Feedback.h"

#include <QPrintDialog>
#include <QPrinterInfo>

#include <filesystem>

namespace zw {

QtPrinter::QtPrinter(DialogService& dialogs, QWidget* parent, std::string printFolder)
    : dialogs_(dialogs), parent_(parent), printFolder_(std::move(printFolder))
{
}

QtPrinter::~QtPrinter() = default;

void QtPrinter::setup()
{
    QPrintDialog dialog(&printer_, parent_);
    dialog.setOption(QAbstractPrintDialog::PrintToFile);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.exec();
}

void QtPrinter::setPortrait()
{
    printer_.setPageOrientation(QPageLayout::Portrait);
}

// Without a printer Qt falls back to PDF by itself; the set-up dialog's "Print to File" sets it too.
bool QtPrinter::toFile() const
{
    return QPrinterInfo::availablePrinterNames().isEmpty() || printer_.outputFormat() == QPrinter::PdfFormat;
}

std::optional<std::string> QtPrinter::askPdfPath()
{
    const std::string start = lastPdfPath_.empty() ? printFolder_ + "*.pdf" : lastPdfPath_;
    auto path = dialogs_.saveFileName({"Print to PDF file", " PDF File (*.pdf) |*.pdf", start, "pdf"});
    if (!path) return std::nullopt;
    if (std::filesystem::path(*path).extension().empty()) *path += ".pdf";
    return path;
}

bool QtPrinter::begin()
{
    pdfPath_.clear();
    bool begun = false;
    if (toFile()) {
        auto path = askPdfPath();
        if (!path) return false;
        pdfPath_ = lastPdfPath_ = *path;
        pdf_ = std::make_unique<QtPdfFile>(pdfPath_, printer_.pageLayout());
        begun = pdf_->begin();
    } else {
        pages_ = std::make_unique<QtTextPages>(printer_);
        begun = pages_->begin();
    }
    if (!begun) finish(false);
    return begun;
}

void QtPrinter::line(std::string_view text)
{
    if (pdf_)
        pdf_->line(text);
    else
        pages_->line(text);
}

std::optional<PrintedTo> QtPrinter::end()
{
    if (!finish(pdf_ ? pdf_->end() : pages_->end())) return std::nullopt;
    if (pdfPath_.empty()) return PrintedTo{false, printer_.printerName().toStdString()};
    return PrintedTo{true, pdfPath_};
}

bool QtPrinter::finish(bool done)
{
    pages_.reset();
    pdf_.reset();
    if (done) return true;
    dialogs_.information(pdfPath_.empty() ? "The printer " + printer_.printerName().toStdString() +
                                                " did not take the document"
                                          : "Error writing File " + pdfPath_);
    return false;
}

} // namespace zw
