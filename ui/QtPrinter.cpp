/*
 * Collects a document's lines between begin and end, then lays them out whole at end, either on
 * the QPrinter or into a PDF file. begin chooses the target: when toFile holds, it asks for a
 * path, checks it and keeps it in pdfPath_, and an empty pdfPath_ at end means the printer.
 * Failures are reported through the dialog service, and end then returns no PrintedTo.
 */
#include "ui/QtPrinter.h"

#include "files/SaveFile.h"
#include "link/Feedback.h"
#include "ui/QtPdfFile.h"
#include "ui/QtTextPages.h"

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
    // Only the file option is offered; page ranges, selection and current page stay off, as each
    // document is printed whole.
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
    // The first dialog starts at a *.pdf pattern in the print folder, and later ones at the last
    // file chosen.
    const std::string start = lastPdfPath_.empty() ? printFolder_ + "*.pdf" : lastPdfPath_;
    auto path = dialogs_.saveFileName({"Print to PDF file", " PDF File (*.pdf) |*.pdf", start, "pdf"});
    if (!path) return std::nullopt;
    // A name without an extension, such as report, becomes report.pdf; any other extension is
    // kept.
    if (std::filesystem::path(*path).extension().empty()) *path += ".pdf";
    return path;
}

bool QtPrinter::begin()
{
    lines_.clear();
    pdfPath_.clear();
    if (!toFile()) return true;
    auto path = askPdfPath();
    if (!path) return false;
    lastPdfPath_ = *path;
    // A target that cannot take the file is told before the document is made.
    if (const std::string reason = checkSaveTarget(*path); !reason.empty()) {
        dialogs_.information("Error writing File " + *path + "\n" + reason);
        return false;
    }
    pdfPath_ = *path;
    return true;
}

void QtPrinter::line(std::string_view text)
{
    lines_.emplace_back(text);
}

std::optional<PrintedTo> QtPrinter::end()
{
    // Moved out and then cleared, so the next document starts empty whatever this one's outcome.
    const std::vector<std::string> lines = std::move(lines_);
    lines_.clear();
    if (pdfPath_.empty()) {
        if (printTextPages(printer_, lines)) return PrintedTo{false, printer_.printerName().toStdString()};
        dialogs_.information("The printer " + printer_.printerName().toStdString() +
                             " did not take the document");
        return std::nullopt;
    }
    if (const std::string reason = savePdf(pdfPath_, printer_.pageLayout(), lines); !reason.empty()) {
        dialogs_.information("Error writing File " + pdfPath_ + "\n" + reason);
        return std::nullopt;
    }
    return PrintedTo{true, pdfPath_};
}

} // namespace zw
