// Recording measured values from the Measure page, driven through the widgets.

#include "files/TextLines.h"
#include "ui/support/UiHarness.h"

#include <QAction>
#include <QLineEdit>
#include <QtTest>

using namespace zw;

class DataRecordingTest : public QObject {
    Q_OBJECT

private slots:
    void operatorRecordsTwoValuesIntoAFile()
    {
        uitest::UiHarness h;
        h.start();
        h.click("BusScan1");
        // The scan over the harness's default bus leaves device 1 as the address the recording
        // keeps.
        QCOMPARE(h.c.record.RecordSavedAddress, 1);
        h.showPage("functionp", MeasurePage);

        h.click("FileRecord32");
        QVERIFY(h.form.visible("FileBox32"));
        // Entry 16 of the recording time shows the record-by-hand button and hides the count
        // field; entry 0 does the reverse.
        h.pick("RecordTime32", 16);
        QVERIFY(h.form.visible("ButtonRecordbyHand32") && !h.form.visible("NumberRecord32"));
        h.pick("RecordTime32", 0);
        QVERIFY(!h.form.visible("ButtonRecordbyHand32") && h.form.visible("NumberRecord32"));
        qobject_cast<QLineEdit*>(h.widget("NumberRecord32"))->setText("2");

        // The file name and the headline are queued before Start, which asks for both.
        h.dialogs.files.push_back((h.dir / "shift").string());
        h.header.answers.push_back("ui run");
        h.click("Start32");
        QCOMPARE(h.form.text("Start32"), std::string("Stop"));
        QVERIFY(!qobject_cast<QAction*>(h.form.object("file1"))->isEnabled());
        QVERIFY(!h.widget("RecordTime32")->isEnabled());

        h.tick(1000); // 5 s at the recording's 5 ms
        QCOMPARE(h.form.text("Status1"), std::string("   File record is finished !      "));
        QCOMPARE(h.form.text("Start32"), std::string("Start"));
        QVERIFY(!h.form.visible("FileBox32"));
        QVERIFY(qobject_cast<QAction*>(h.form.object("file1"))->isEnabled());
        const auto lines = splitLines(readFileText((h.dir / "shift.dat").string()).text.value_or(""));
        QCOMPARE(lines.size(), std::size_t(22 + 2));
        QCOMPARE(lines[3], std::string(" ui run"));
    }
};

QTEST_MAIN(DataRecordingTest)
#include "DataRecordingTest.moc"
