#include "ui/QtPrinter.h"

#include "link/Feedback.h"

#include <QPrintDialog>
#include <QPrinterInfo>

#include <cstdio>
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
    if (toFile()) {
        auto path = askPdfPath();
        if (!path) return false;
        pdfPath_ = lastPdfPath_ = *path;
        // The file takes its name only when it is whole: a failed job leaves no fragment behind.
        partPath_ = pdfPath_ + ".part";
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(QString::fromStdString(partPath_));
    }
    pages_ = std::make_unique<QtTextPages>(printer_);
    if (pages_->begin()) return true;
    pages_.reset();
    failed();
    return false;
}

void QtPrinter::failed()
{
    if (pdfPath_.empty()) {
        dialogs_.information("The printer " + printer_.printerName().toStdString() +
                             " did not take the document");
        return;
    }
    std::remove(partPath_.c_str());
    dialogs_.information("Error writing File " + pdfPath_);
}

void QtPrinter::line(std::string_view text)
{
    pages_->line(text);
}

std::optional<PrintedTo> QtPrinter::end()
{
    const bool done = pages_->end();
    pages_.reset();
    std::error_code error;
    if (done && !pdfPath_.empty()) std::filesystem::rename(partPath_, pdfPath_, error);
    if (!done || error) {
        failed();
        return std::nullopt;
    }
    if (pdfPath_.empty()) return PrintedTo{false, printer_.printerName().toStdString()};
    return PrintedTo{true, pdfPath_};
}

} // namespace zw
