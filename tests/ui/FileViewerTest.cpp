// The Display page's viewer and the Help menu, driven through the widgets.

#include "ui/support/UiHarness.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

#include <filesystem>

using namespace zw;

class FileViewerTest : public QObject {
    Q_OBJECT

private slots:
    void viewerShowsAFileReadOnlyWithBothScrollBars()
    {
        uitest::UiHarness h;
        h.start();
        // A line of 300 characters, so that the missing wrap and the horizontal scroll bar matter.
        const std::string line(300, 'w');
        h.writeProgramFile("notes.txt", line + "\r\nsecond\r\n");
        h.showPage("functionp", DisplayPage);
        h.pick("DisplFileTyp1", 3);
        // The queued path answers the open dialog that the click brings up.
        h.dialogs.files.push_back((h.dir / "notes.txt").string());
        h.click("DisplayFile1");

        auto* memo = qobject_cast<QPlainTextEdit*>(h.widget("DisplayMemo1"));
        // CR LF endings come out as single line breaks, and the final one is dropped.
        QCOMPARE(memo->toPlainText(), QString::fromStdString(line + "\nsecond"));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // The status line names the opened file with its full path.
        QCOMPARE(h.form.text("Status1"), "  File : " + (h.dir / "notes.txt").string());
    }

    // A parameter file's heading names the columns its values stand in, laid out with blanks.
    void viewerLinesUpTheColumnsOfAFile()
    {
        uitest::UiHarness h;
        h.start();
        // Heading and value row separate their columns by runs of blanks of different lengths.
        h.writeProgramFile("par/scale.par", "ADR  LDW       LWT\r\n  1  0.00000   2.00000\r\n");
        h.showPage("functionp", DisplayPage);
        h.pick("DisplFileTyp1", 1);
        h.dialogs.files.push_back((h.dir / "par/scale.par").string());
        h.click("DisplayFile1");

        const auto lines = h.form.items("DisplayMemo1");
        QCOMPARE(lines.size(), std::size_t(2));
        const QFontMetrics metrics(h.widget("DisplayMemo1")->font());
        // Pixel width, in the memo's font, of a line up to a word. The same width in heading and
        // value row means both words start at the same x position.
        const auto before = [&](const std::string& line, const char* word) {
            return metrics.horizontalAdvance(QString::fromStdString(line.substr(0, line.find(word))));
        };
        QCOMPARE(before(lines[0], "LDW"), before(lines[1], "0.00000"));
        QCOMPARE(before(lines[0], "LWT"), before(lines[1], "2.00000"));
    }

    void helpMenuShowsThePageHelpUntilTheNextPageChange()
    {
        uitest::UiHarness h;
        h.start();
        std::filesystem::create_directory(h.dir / "help");
        h.writeProgramFile("help/pa07_e1.txt", "Measure help\r\n");
        h.showPage("functionp", MeasurePage);
        // The Measure page's help opens on the Display page in place of the viewer, with its open
        // button hidden.
        h.click("HelpPanel1");

        auto* pages = qobject_cast<QTabWidget*>(h.widget("functionp"));
        // The help switches the tab widget to the Display page by itself.
        QCOMPARE(pages->currentIndex(), int(DisplayPage));
        QCOMPARE(h.form.text("DisplayMemo1"), std::string("Measure help"));
        QVERIFY(h.widget("DisplayFile1")->isHidden());

        // The next visit by the tab still belongs to the help; the one after brings the viewer back.
        h.showPage("functionp", SelectPage);
        h.showPage("functionp", DisplayPage);
        QVERIFY(h.widget("DisplayFile1")->isHidden());
        h.showPage("functionp", SelectPage);
        h.showPage("functionp", DisplayPage);
        QVERIFY(!h.widget("DisplayFile1")->isHidden());
    }
};

QTEST_MAIN(FileViewerTest)
#include "FileViewerTest.moc"
