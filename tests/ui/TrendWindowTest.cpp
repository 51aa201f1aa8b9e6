// The trend window opened from the Measure page, fed by its poll.

#include "sim/LoadSignal.h"
#include "trend/QtTrendWindow.h"
#include "ui/PageState.h"
#include "ui/QtMainWindow.h"
#include "ui/support/UiHarness.h"

#include <QApplication>
#include <QChartView>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValueAxis>
#include <QtTest>

#include <filesystem>

using namespace zw;

class TrendWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Connected, the menus that change the link are off; the Measure page's own button opens it.
    void pointsAppearAndFollowTheLoad()
    {
        uitest::UiHarness h;
        QtTrendWindow trend(h.c.paths, &h.form.window());
        h.c.trend = &trend;
        h.start();
        h.click("BusScan1");
        h.showPage("functionp", MeasurePage);
        h.click("Trend1");
        QVERIFY(trend.isVisible());

        h.bus.device(0).setLoad(sim::LoadSignal::steady(50000));
        h.tick(30);
        QTRY_VERIFY(!trend.shown().empty());
        const double low = trend.shown().back().value;

        h.bus.device(0).setLoad(sim::LoadSignal::steady(150000));
        h.tick(30);
        QTRY_VERIFY(trend.shown().back().value > low);
        QVERIFY(trend.shown().size() >= 2);
    }

    // Enter and the keypad's Enter press the focused button as Space does.
    void enterPressesTheFocusedButton()
    {
        uitest::UiHarness h;
        QtTrendWindow trend(h.c.paths, &h.form.window());
        h.c.trend = &trend;
        h.start();
        h.form.window().show();
        h.showPage("functionp", MeasurePage);
        QWidget* button = h.widget("Trend1");
        const std::vector<std::pair<Qt::Key, const char*>> keys{
            {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"}, {Qt::Key_Space, "Space"}};
        for (const auto& [key, name] : keys) {
            trend.hide();
            button->setFocus();
            QTest::keyClick(button, key);
            QVERIFY2(trend.isVisible(), name);
        }
    }

    // A name typed without its extension gets it, so that the file is what it says and a file of
    // that name would be the one the dialog asks about replacing.
    void exportsAddTheirExtensionToATypedName()
    {
        uitest::UiHarness h;
        QtTrendWindow trend(h.c.paths, &h.form.window());
        h.start();
        std::filesystem::create_directory(h.dir / "dat");
        trend.open();
        const std::vector<std::pair<const char*, QString>> exports{{"TrendExportCsv", "csv"},
                                                                   {"TrendExportPng", "png"}};
        for (const auto& [button, suffix] : exports) {
            QString written;
            QTimer::singleShot(0, this, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                QTest::keyClicks(name, "steady");
                written = dialog->directory().filePath("steady." + suffix);
                QTest::keyClick(name, Qt::Key_Return);
            });
            trend.findChild<QPushButton*>(button)->click();
            QCOMPARE(QFileInfo(written).dir(), QDir(QString::fromStdString((h.dir / "dat").string())));
            QVERIFY2(QFileInfo::exists(written), qPrintable(written));
            QVERIFY(!QFileInfo::exists(QFileInfo(written).dir().filePath("steady")));
        }
    }

    // Title, buttons, the time axis and the line below the chart follow the Options menu, also while
    // the window is open.
    void textsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts"); // title, pause, open file, time axis, info
        QTest::newRow("German") << "German1"
                                << QStringList{"Verlauf", "Pause", "Datendatei öffnen", "Sekunden",
                                               "noch keine Werte"};
        QTest::newRow("Chinese") << "Chinese1"
                                 << QStringList{"趋势", "暂停", "打开数据文件", "秒", "尚无数值"};
        QTest::newRow("English") << "English1"
                                 << QStringList{"Trend", "Pause", "Open data file", "seconds",
                                                "no values yet"};
    }
    void textsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        uitest::UiHarness h;
        QtTrendWindow trend(h.c.paths, &h.form.window());
        h.c.trend = &trend;
        h.start();
        h.click("Trend1");
        h.click("German1");
        h.click(language.toStdString());
        const auto* timeAxis =
            qobject_cast<QValueAxis*>(trend.findChild<QChartView*>()->chart()->axes(Qt::Horizontal).at(0));
        QCOMPARE((QStringList{trend.windowTitle(), trend.findChild<QPushButton*>("TrendPause")->text(),
                              trend.findChild<QPushButton*>("TrendOpenFile")->text(), timeAxis->titleText(),
                              trend.findChild<QLabel*>("TrendInfo")->text()}),
                 texts);
    }
};

QTEST_MAIN(TrendWindowTest)
#include "TrendWindowTest.moc"
