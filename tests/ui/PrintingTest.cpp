// Printing where no printer is installed: the parameter sheet, the viewer's text and the alibi list
// become PDF files in the print folder, through the menu and the buttons as the operator uses them.
// What is printed must be on the page whole: the PDF's text is read back with poppler's pdftotext.

#include "files/AlibiRecords.h"
#include "files/ParameterPrintout.h"
#include "ui/support/UiHarness.h"

#include <QPrinterInfo>
#include <QProcess>
#include <QtTest>

#include <fstream>
#include <sys/stat.h>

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

// A line as a reader sees it: no blanks around it, each run of blanks inside it one blank.
std::string collapsed(std::string_view line)
{
    std::string text;
    for (const char ch : line)
        if (ch != ' ' || (!text.empty() && text.back() != ' ')) text += ch;
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The lines of the PDF's text as poppler lays it out (a form feed before each new page), collapsed.
std::vector<std::string> pdfLines(const std::filesystem::path& pdf)
{
    QProcess process;
    process.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    std::vector<std::string> lines;
    for (const QByteArray& line : process.readAllStandardOutput().replace('\f', "").split('\n'))
        lines.push_back(collapsed(line.toStdString()));
    return lines;
}

// The printed lines that are not found whole in the PDF.
std::vector<std::string> linesNotWhole(const std::vector<std::string>& printed,
                                       const std::filesystem::path& pdf)
{
    const std::vector<std::string> found = pdfLines(pdf);
    std::vector<std::string> missing;
    for (const auto& line : printed) {
        const std::string text = collapsed(line);
        if (!text.empty() && std::find(found.begin(), found.end(), text) == found.end())
            missing.push_back(line);
    }
    return missing;
}

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is installed: this would print");
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
    }

    // The longest texts of the sheet: the margin, a label and the longest function text, and a
    // headline of a hundred characters.
    void parameterSheetBecomesAPdfWithEveryLineWhole()
    {
        uitest::UiHarness h;
        h.start();
        h.c.dateTime.shortDate = [] { return std::string("24.12.2026"); };
        h.c.dateTime.longTime = [] { return std::string("09:05:00"); };
        std::filesystem::create_directory(h.dir / "prt");
        h.header.answers.push_back(std::string(50, 'H') + std::string(50, 'h'));
        h.dialogs.files.push_back((h.dir / "prt/sheet").string());
        h.form.setItemIndex("PBFS1", 1);
        h.form.setItemIndex("PBFL1", 9);
        h.showPage("functionp", 2); // the parameter pages open the menu
        h.click("PrintParameter1");

        QCOMPARE(h.dialogs.fileRequests.size(), size_t(1));
        QCOMPARE(h.dialogs.fileRequests[0].initialPath, h.c.paths.ProgramDir + "prt/*.pdf");
        const auto pdf = h.dir / "prt/sheet.pdf";
        QCOMPARE(head(pdf, 5), std::string("%PDF-"));
        QCOMPARE(h.form.text("Status1"), " Printout saved as " + pdf.string());
        QVERIFY(h.dialogs.messages.empty());
        const auto sheet = parameterPrintout(h.c);
        QVERIFY(std::any_of(sheet.begin(), sheet.end(), [](const std::string& line) {
            return collapsed(line).ends_with(
                "BFS1: Display sum of actual measured value (Gross, Net, Count ) for 5 sec.");
        }));
        QCOMPARE(linesNotWhole(sheet, pdf), std::vector<std::string>{});
        QCOMPARE(std::distance(std::filesystem::directory_iterator(h.dir / "prt"), {}), 1);
    }

    // Data-file header lines of 115 characters, moved in by 19 blanks: the first 200 lines of 250
    // are printed whole, and the status line says what was left out. A line too long for any
    // readable size goes on in the lines below it.
    void viewerTextBecomesAPdfWithItsLongLinesWhole()
    {
        uitest::UiHarness h;
        h.start();
        std::vector<std::string> memo;
        for (int i = 1; i <= 250; ++i) {
            std::string line = "line " + std::to_string(i) + " ";
            line += std::string(115 - line.size() - 1, '-') + "|";
            memo.push_back(line);
        }
        std::string longest;
        for (int i = 0; i < 40; ++i) longest += "0123456789";
        memo[1] = longest;
        h.form.setItems("DisplayMemo1", memo);
        std::filesystem::create_directory(h.dir / "prt");
        const auto pdf = h.dir / "prt/view.pdf";
        h.dialogs.files.push_back(pdf.string());
        h.showPage("functionp", 3);
        h.click("Print_Display");

        QCOMPARE(h.form.text("Status1"),
                 " Printout saved as " + pdf.string() + ": the first 200 of 250 lines, 50 left out");
        std::vector<std::string> printed(memo.begin(), memo.begin() + 200);
        printed.erase(printed.begin() + 1);
        QCOMPARE(linesNotWhole(printed, pdf), std::vector<std::string>{});
        std::string text;
        for (const auto& line : pdfLines(pdf)) text += line;
        std::erase(text, ' ');
        QVERIFY(text.find(longest) != std::string::npos);
        QCOMPARE(linesNotWhole({memo[200]}, pdf), std::vector<std::string>{memo[200]});
        // The next dialog offers the file printed last.
        h.dialogs.files.push_back(pdf.string());
        h.click("Print_Display");
        QCOMPARE(h.dialogs.fileRequests.back().initialPath, pdf.string());
    }

    // The list of a reading of 200 records with its heading, each line with its right-hand columns.
    void alibiListBecomesAPdfWithEveryRecord()
    {
        uitest::UiHarness h;
        h.writeSetupFile(6);
        h.start();
        auto list = printHeadingLines("16:05,  13.12.2026", "ZW3185,0012345,P73", 232);
        for (int n = 33; n < 233; ++n)
            list.push_back(printRecordLine(
                n,
                PrintRecord{100000 + n, {24, 12, 2, 9, 5}, -8388000 + n, 8388000 - n, 2, 3, 17, n % 2 == 0}));
        h.form.setItems("Listurd1", list);
        std::filesystem::create_directory(h.dir / "prt");
        const auto pdf = h.dir / "prt/alibi.pdf";
        h.dialogs.files.push_back(pdf.string());
        h.showPage("functionp", 6);
        h.click("Button_Print_Alibi");

        QCOMPARE(h.form.text("Status1"), " Printout saved as " + pdf.string());
        QCOMPARE(linesNotWhole(list, pdf), std::vector<std::string>{});
    }

    // A target that is no file, or a folder that is not there, costs no file: the operator is told
    // why, and what was there stays.
    void pdfThatCannotBeWrittenIsToldWithTheReason()
    {
        uitest::UiHarness h;
        h.start();
        h.form.setItems("DisplayMemo1", {"line"});
        h.showPage("functionp", 3);
        const auto fifo = h.dir / "view.pdf";
        QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
        const auto lost = h.dir / "prt/view.pdf";
        struct Case {
            std::filesystem::path path;
            std::string reason;
        };
        for (const Case& k :
             {Case{fifo, "not a regular file (a FIFO)"}, Case{lost, "No such file or directory"}}) {
            h.dialogs.messages.clear();
            h.form.setText("Status1", " Printout saved as earlier.pdf"); // no longer news
            h.dialogs.files.push_back(k.path.string());
            h.click("Print_Display");
            QCOMPARE(h.dialogs.messages,
                     std::vector<std::string>{"Error writing File " + k.path.string() + "\n" + k.reason});
            QCOMPARE(h.form.text("Status1"), std::string(" "));
        }
        QVERIFY(std::filesystem::is_fifo(fifo));
        QVERIFY(!std::filesystem::exists(h.dir / "prt"));
    }
};

QTEST_MAIN(PrintingTest)
#include "PrintingTest.moc"
