// Printing where no printer is installed: the parameter sheet and the viewer's text become PDF
// files in the print folder, through the menu and the button as the operator uses them.

#include "ui/support/UiHarness.h"

#include <QPrinterInfo>
#include <QtTest>

#include <fstream>

using namespace zw;

namespace {

std::string head(const std::filesystem::path& file, std::size_t n)
{
    std::ifstream in(file, std::ios::binary);
    std::string text(n, '\0');
    in.read(text.data(), static_cast<std::streamsize>(n));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is installed: this would print");
    }

    void parameterSheetBecomesAPdfInThePrintFolder()
    {
        uitest::UiHarness h;
        h.start();
        std::filesystem::create_directory(h.dir / "prt");
        h.header.answers.push_back("Line 3");
        h.dialogs.files.push_back((h.dir / "prt/sheet").string());
        h.showPage("functionp", 2); // the parameter pages open the menu
        h.click("PrintParameter1");

        QCOMPARE(h.dialogs.fileRequests.size(), size_t(1));
        QCOMPARE(h.dialogs.fileRequests[0].initialPath, h.c.paths.ProgramDir + "prt/*.pdf");
        const auto pdf = h.dir / "prt/sheet.pdf";
        QCOMPARE(head(pdf, 5), std::string("%PDF-"));
        QVERIFY(!std::filesystem::exists(h.dir / "prt/sheet.pdf.part"));
        QCOMPARE(h.form.text("Status1"), " Printout saved as " + pdf.string());
        QVERIFY(h.dialogs.messages.empty());
    }

    void viewerTextBecomesAPdfAndAMissingFolderLeavesNothing()
    {
        uitest::UiHarness h;
        h.start();
        std::vector<std::string> memo;
        for (int i = 1; i <= 250; ++i) memo.push_back("line " + std::to_string(i));
        h.form.setItems("DisplayMemo1", memo);

        // The print folder is part of the installation; without it the file cannot be written.
        const auto lost = h.dir / "prt/view.pdf";
        h.dialogs.files.push_back(lost.string());
        h.showPage("functionp", 3);
        h.click("Print_Display");
        QCOMPARE(h.dialogs.messages, std::vector<std::string>{"Error writing File " + lost.string()});
        QVERIFY(!std::filesystem::exists(h.dir / "prt"));

        std::filesystem::create_directory(h.dir / "prt");
        h.dialogs.files.push_back(lost.string());
        h.click("Print_Display");
        QCOMPARE(head(lost, 5), std::string("%PDF-"));
        // The next dialog offers the file printed last.
        QCOMPARE(h.dialogs.fileRequests.back().initialPath, lost.string());
    }
};

QTEST_MAIN(PrintingTest)
#include "PrintingTest.moc"
