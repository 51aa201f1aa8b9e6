// The command terminal in the real memo: commands typed key by key, the answers of the simulated
// device, the recall keys and the help text.

#include "ui/QtMainWindow.h"
#include "ui/support/UiHarness.h"

#include <QPlainTextEdit>
#include <QtTest>

#include <algorithm>
#include <filesystem>

using namespace zw;

namespace {

// The Commander page at terminal level with the simulated device connected, the window shown.
QPlainTextEdit* openTerminal(uitest::UiHarness& h)
{
    h.writeSetupFile(5);
    h.start();
    h.connectDevice();
    h.form.window().show();
    h.showPage("functionp", CommanderPage);
    auto* memo = qobject_cast<QPlainTextEdit*>(h.widget("CMNDMemo1"));
    memo->setFocus();
    return memo;
}

// Types a command and Enter into the memo as the operator does, then lets the poll timer collect
// the answer.
void typeCommand(uitest::UiHarness& h, QPlainTextEdit* memo, const char* command)
{
    h.clock.delay(400); // Enter right after the last answer would count as a bounce
    QTest::keyClicks(memo, command);
    QTest::keyClick(memo, Qt::Key_Return);
    for (int i = 0; i < 3000 && h.c.terminal.AwaitingAnswer; ++i) h.tick();
}

long count(const std::vector<std::string>& texts, const std::string& text)
{
    return std::count(texts.begin(), texts.end(), text);
}

} // namespace

class CommandTerminalTest : public QObject {
    Q_OBJECT

private slots:
    void typedCommandsOneAfterTheOtherAllReachTheDevice()
    {
        uitest::UiHarness h;
        QPlainTextEdit* memo = openTerminal(h);
        typeCommand(h, memo, "idn?");
        typeCommand(h, memo, "adr?");
        QCOMPARE(count(h.sent(), "idn?;"), 1L);
        QCOMPARE(count(h.sent(), "adr?;"), 1L);
        QCOMPARE(h.form.items("CMNDMemo1"),
                 (std::vector<std::string>{">idn?", "ZW3185,0012345,P73", ">adr?", "01", ">"}));
        // The caret waits after the last prompt.
        QCOMPARE(memo->textCursor().position(), memo->toPlainText().size());

        // Up brings back the command just sent, ready to go again.
        QTest::keyClick(memo, Qt::Key_Up);
        QCOMPARE(h.form.items("CMNDMemo1").back(), std::string(">adr?"));
        QCOMPARE(memo->textCursor().position(), memo->toPlainText().size());
        typeCommand(h, memo, "");
        QCOMPARE(count(h.sent(), "adr?;"), 2L);
    }

    void helpIsShownReadOnlyAndGivesTheTerminalBack()
    {
        uitest::UiHarness h;
        std::filesystem::create_directories(h.dir / "help");
        h.writeProgramFile("help/zw3185_bfd.txt", "IDN?  identification\r\nADR?  address\r\n");
        QPlainTextEdit* memo = openTerminal(h);
        const auto asNeeded = memo->verticalScrollBarPolicy();

        h.click("CmndHelp");
        QCOMPARE(h.form.items("CMNDMemo1"),
                 (std::vector<std::string>{"IDN?  identification", "ADR?  address"}));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // The help holds no command to send.
        const auto before = h.sent().size();
        h.clock.delay(400);
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(h.sent().size(), before);

        h.click("CmndHelp");
        QVERIFY(!memo->isReadOnly());
        QCOMPARE(memo->verticalScrollBarPolicy(), asNeeded);
        QCOMPARE(memo->horizontalScrollBarPolicy(), asNeeded);
        QVERIFY(memo->toPlainText().isEmpty());
        typeCommand(h, memo, "idn?");
        QCOMPARE(count(h.sent(), "idn?;"), 1L);
    }
};

QTEST_MAIN(CommandTerminalTest)
#include "CommandTerminalTest.moc"
