#pragma once

#include "ui/Printer.h"

#include <QPrinter>

#include <string>
#include <vector>

class QWidget;

namespace zw {

class DialogService;

// The default printer, or the one chosen in the set-up dialog. With no printer installed, or when
// the operator chose printing to a file, each document becomes a PDF file whose name the operator
// gives in a save dialog that starts in the print folder.
class QtPrinter : public Printer {
public:
    QtPrinter(DialogService& dialogs, QWidget* parent, std::string printFolder);
    ~QtPrinter() override;

    void setup() override;
    void setPortrait() override;
    bool begin() override;
    void line(std::string_view text) override;
    std::optional<PrintedTo> end() override;

private:
    bool toFile() const;
    std::optional<std::string> askPdfPath();

    DialogService& dialogs_;
    QWidget* parent_;
    std::string printFolder_;
    QPrinter printer_;
    // The document under way. It is laid out whole at its end: the font is chosen so that its
    // widest line fits the page.
    std::vector<std::string> lines_;
    std::string pdfPath_;     // the file the document becomes, empty when it goes to a printer
    std::string lastPdfPath_; // offered by the next file dialog
};

} // namespace zw
