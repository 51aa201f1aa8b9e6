// The Options menu's languages on the real window: the table's columns on every page, the start-up
// language from the setup file, the headline dialog and Qt's own dialog texts.

#include "app/SetupFile.h"
#include "ui/Layout.h"
#include "ui/QtHeaderDialog.h"
#include "ui/QtLanguage.h"
#include "ui/QtMainWindow.h"
#include "ui/QtText.h"
#include "ui/support/UiHarness.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace zw;

namespace {

// The texts of a page that its controls cannot show whole: a caption wider than its label, button,
// check box or group box, a list item wider than the list's field, tabs that do not fit their bar.
QStringList cutTexts(QWidget* page)
{
    // One line per cut text, naming the widget, the text, and the pixels it needs against those it
    // has.
    QStringList cut;
    const auto check = [&](const QWidget* w, const QString& text, int needed, int room) {
        if (needed > room)
            cut << QString("%1 \"%2\" needs %3 px, has %4").arg(w->objectName(), text).arg(needed).arg(room);
    };
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // Only named widgets that would show in the page's current state are checked.
        if (!w->isVisibleTo(page) || w->objectName().isEmpty()) continue;
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // The room is the edit field as the combo's own style computes it, without frame and
            // arrow, for the combo's editable state.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const int room =
                combo->style()
                    ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                    .width();
            // Finds the widest item by pixel advance, not by character count. A combo without
            // items checks an empty text that needs 0 px.
            QString widest;
            for (int i = 0; i < combo->count(); ++i)
                if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) >
                    combo->fontMetrics().horizontalAdvance(widest))
                    widest = combo->itemText(i);
            check(combo, widest, combo->fontMetrics().horizontalAdvance(widest), room);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            // An empty label has nothing to cut and is skipped.
            if (!label->text().isEmpty())
                check(label, label->text(), label->sizeHint().width(), label->width());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A button or check box needs the width of its size hint, which includes its text.
            check(button, button->text(), button->sizeHint().width(), button->width());
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            // A group box compares its minimum size hint with its actual width.
            check(box, box->title(), box->minimumSizeHint().width(), box->width());
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            // For a tab widget, the whole tab bar's preferred width must fit within the widget.
            check(tabs, "tabs", tabs->tabBar()->sizeHint().width(), tabs->width());
        }
    }
    return cut;
}

} // namespace

class LanguageMenuTest : public QObject {
    Q_OBJECT

private slots:
    // A sample of each page, the rows quoted for the table among them, in the three languages.
    void columnsShowOnEveryPage_data()
    {
        // Each row gives the widget's object name, which of its properties to read, and the
        // expected text in English, Chinese and German.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("german");
        // Texts are taken as UTF-8 so that the Chinese and German characters reach the QString
        // intact.
        const auto row = [](const char* tag, const char* name, const char* property, const char* en,
                            const char* zh, const char* de) {
            QTest::newRow(tag) << name << property << QString::fromUtf8(en) << QString::fromUtf8(zh)
                               << QString::fromUtf8(de);
        };
        row("window", "Form1", "text", "ZW3185_Panel", "zw3185 面板", "ZW3185_Panel");
        row("menu", "file1", "text", " &File       ", " 文件(&F)       ", " &Datei       ");
        row("select tab", "Selectp", "text", "Select ", "选择", "Auswahl");
        row("select group", "GroupBox2", "text", " Communication ", " 通讯 ", " Kommunikation ");
        // Rows with "items" compare the list's items, joined by joinCommaText, with the strings
        // given here, quotes included.
        row("parity", "parity1", "items", "none,even", "无,偶校验", "ohne,gerade");
        row("baud hint", "baudrate1", "hint", "COM-Port-Baudrate", "串口波特率", "Baudrate des COM-Ports");
        row("measure tab", "Measurem", "text", "Measure", "测量", "Messen");
        row("clear", "CLRMINMAX1", "text", "Clear", "清除", "Löschen");
        row("tare", "TARE1", "text", "Tare", "去皮", "Tarieren");
        row("zero", "Zero1", "text", "Zero", "置零", "Null");
        row("tare hint", "TARE1", "hint", "Taring (TAR) --> Net display", "去皮 (TAR) --> 显示净重",
            "Tarieren (TAR) --> Nettoanzeige");
        row("setpoint input", "LIV1Input", "items", "\" OFF\",\" NET\",\" GROSS\"", "关,净重,毛重",
            "\" AUS\",\" NETTO\",\" BRUTTO\"");
        row("setpoint output", "LIV4OutputLevel", "items", "\" True\",\" False\"", "真,假",
            "\" Wahr\",\" Invertiert\"");
        row("legal for trade", "PLFT1", "items", "\" industrial\",\" OIML\",\" NTEP\"",
            "工业,\" OIML\",\" NTEP\"", "\" AUS\",\" OIML\",\" NTEP\"");
        row("scale mode", "PSFU1", "items", "\" NAWI\",\" Dosing\",\" Tank Filling 1\",\" Tank Filling 2\"",
            "标准,定量给料,灌装1,灌装2", "\" NAWI\",\" Dosieren\",\" Tank Füllen 1\",\" Tank Füllen 2\"");
        row("zero tracking", "PZTR1", "items", "\" OFF\",\"  ON\"", "关,开", "\"  AUS\",\"  EIN\"");
        // A caption that is the same in all three languages.
        row("info clear", "B_CSN", "text", "Clear", "Clear", "Clear");
        row("adjust tab", "ParAdjust", "text", "Adjust", "校准", "Abgleich");
        row("measure box", "GroupBox4", "text", " Measure  LDW / LWT ", "灵敏度测量", " Messen LDW\\LWT ");
        row("dead load", "LLDW1", "text", "Dead load weight", "空秤值", "Totlast");
        row("nominal load", "LLWT1", "text", "Nominal Load", "加载值", "Nennlast");
        row("display tab", "displaysheet", "text", "Display", "显示", "Anzeige");
        row("open hint", "DisplayFile1", "hint", "Open and display one file", "打开并显示一个文件",
            "Eine Datei öffnen und anzeigen");
        row("commander", "CmndHelp", "text", "Help", "帮助", "Hilfe");
        row("factory", "SZASFABox1", "text", " 2. Factory Characteristic ", "工厂校准", "Werkskennlinie");
        row("analog", "Label5", "text", "Nominal value (20  mA)", "额定值 (20  mA)", "Nennwert (20  mA)");
        row("alibi tab", "ReadAlibisheet", "text", "Read  Alibi", "读EEPROM", "Lesen");
    }
    void columnsShowOnEveryPage()
    {
        QFETCH(QString, name);
        QFETCH(QString, property);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        QFETCH(QString, german);
        const std::string n = name.toStdString();
        // Each row runs as its own test with a fresh harness, which starts in English.
        uitest::UiHarness h;
        h.start();
        // Reads the chosen property: the hint, the joined items, or otherwise the text.
        const auto shown = [&] {
            if (property == "hint") return QString::fromStdString(h.form.hint(n));
            if (property == "items") return QString::fromStdString(joinCommaText(h.form.items(n)));
            return QString::fromStdString(h.form.text(n));
        };
        // English at start, then German, Chinese and English again, so switching back must restore
        // the English text rather than keep the last language's.
        QCOMPARE(shown(), english);
        h.click("German1");
        QCOMPARE(shown(), german);
        h.click("Chinese1");
        QCOMPARE(shown(), chinese);
        h.click("English1");
        QCOMPARE(shown(), english);
    }

    // German and Chinese texts are longer or wider than the English ones the window was first laid
    // out for: after a switch at run time every list, caption and tab still shows its whole text, on
    // every page, with the controls that the scale mode, the setpoint inputs and the UART2 function
    // show.
    void textsShowWholeAfterASwitch_data()
    {
        QTest::addColumn<QString>("language");
        // Each language runs the whole check in its own fresh harness.
        QTest::newRow("German") << "German1";
        QTest::newRow("Chinese") << "Chinese1";
    }
    void textsShowWholeAfterASwitch()
    {
        QFETCH(QString, language);
        uitest::UiHarness h;
        h.writeSetupFile(ServiceCode);
        h.start();
        h.form.window().show();
        // Widths and size hints are measured on the shown window, so the test waits until the
        // window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&h.form.window()));
        // Each page is first shown in English: Qt sizes a list for its items when it is first shown.
        const auto pages = [&](const std::function<void(QWidget*)>& onPage) {
            for (const auto& component : layout::windowComponents()) {
                if (component.kind != layout::Kind::Page) continue;
                // A page whose parent is not functionp sits inside the Parameter page, so
                // Parameter is made current first; otherwise the nested page would not be shown.
                auto* page = h.widget(component.name);
                if (component.parent != "functionp")
                    qobject_cast<QTabWidget*>(h.widget("functionp"))->setCurrentWidget(h.widget("Parameter"));
                qobject_cast<QTabWidget*>(h.widget(component.parent))->setCurrentWidget(page);
                // Lets the newly current page show and lay out before it is measured.
                QCoreApplication::processEvents();
                onPage(page);
            }
        };
        pages([](QWidget*) {});
        // The language switch comes only after every page was shown once in English.
        h.click(language.toStdString());

        struct State {
            int scaleMode;
            int setpointInput;
            int uart2Function;
        };
        QStringList cut;
        // Three combinations of scale mode, setpoint input for all four setpoints, and UART2
        // function, each showing different controls. A cut text found in several passes is listed
        // once, while page size problems are added on every pass.
        for (const State state : {State{0, 2, 1}, State{1, 0, 4}, State{2, 0, 0}}) {
            h.pick("PSFU1", state.scaleMode);
            for (const char* input : {"LIV1Input", "LIV2Input", "LIV3Input", "LIV4Input"})
                h.pick(input, state.setpointInput);
            h.pick("PFUB1", state.uart2Function);
            pages([&](QWidget* page) {
                for (const QString& text : cutTexts(page))
                    if (!cut.contains(text)) cut << text;
                // A page smaller than its layout's minimum size would squeeze or cut its controls
                // as a whole.
                const QSize needed = page->minimumSizeHint();
                if (needed.width() > page->width() || needed.height() > page->height())
                    cut << QString("page %1 needs %2 x %3, has %4 x %5")
                               .arg(page->objectName())
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(page->width())
                               .arg(page->height());
            });
        }
        // Every problem goes into the failure message, one per line.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }

    // A screen reader speaks what the window shows: captions, labels and hints in the chosen language.
    void spokenNamesFollowTheLanguage()
    {
        uitest::UiHarness h;
        h.start();
        // accessibleName is what a screen reader speaks for the widget.
        const auto spoken = [&](std::string_view name) { return h.widget(name)->accessibleName(); };
        h.click("German1");
        QCOMPARE(spoken("TARE1"), QString("Tarieren"));
        QCOMPARE(spoken("PNOV1"), QString("Nennmessbereich"));
        QCOMPARE(spoken("baudrate1"), QString("Baudrate des COM-Ports"));
        h.click("English1");
        QCOMPARE(spoken("PNOV1"), QString("Nominal Output Range"));
    }
    void menuCheckMarkFollowsTheChoice()
    {
        uitest::UiHarness h;
        h.start();
        h.click("Chinese1");
        // Only the chosen language carries the check mark.
        for (const char* item : {"English1", "German1", "Chinese1"})
            QCOMPARE(h.form.checked(item), std::string_view(item) == "Chinese1");
        // The switch itself leaves the status line empty.
        QCOMPARE(h.form.text("Status1"), std::string());
    }

    void hiddenLanguageFromTheSetupFileIsRefusedWithEnglishKept()
    {
        uitest::UiHarness h;
        // The setup file carries 5 where, as the expected message states, the language must lie
        // within 1 to 3.
        h.writeProgramFile(SetupFileName, formatSetupFile({1, 9600, 1, 1, 1, 10, 5, "", ""}));
        h.start();
        // The menu item of that language is checked, while the texts and window title stay English
        // and a single message reports the value.
        QVERIFY(h.form.checked("Italian1"));
        QCOMPARE(h.dialogs.messages, std::vector<std::string>{
                                         "5 - is not a valid property value!\rValue must be within [1..3]!"});
        QCOMPARE(h.form.text("TARE1"), std::string("Tare"));
        QCOMPARE(h.form.window().windowTitle(), QString("ZW3185_Panel"));
    }

    void headlineDialogIsEnglishUnderGermanAndChineseUnderChinese()
    {
        uitest::UiHarness h;
        h.start();
        QtHeaderDialog header(&h.form.window());
        h.click("German1");
        // Opened after each switch with the current Chinese flag. Under German its title and
        // button stay English, and only the tool tip is bilingual.
        header.open("", "", h.c.chinese());
        QCOMPARE(header.dialog()->windowTitle(), QString("ZW3185_Panel    File Headline"));
        QCOMPARE(header.dialog()->findChild<QPushButton*>("HeaderOK1")->text(), QString("OK"));
        QCOMPARE(header.dialog()->findChild<QLineEdit*>("HeaderEdit1")->toolTip(),
                 QString("50 Zeichen  //  50 characters"));
        h.click("Chinese1");
        header.open("", "", h.c.chinese());
        // Under Chinese the title is a single Chinese string, without the blanks of the English
        // one.
        QCOMPARE(header.dialog()->windowTitle(), QString::fromUtf8("ZW3185_面板文件标题"));
    }

    // Message box buttons from the table's dialog captions, the rest of Qt's dialogs from Qt's own
    // translations.
    void qtDialogTextsFollowTheLanguage()
    {
        uitest::UiHarness h;
        QtLanguage language;
        // The hook hands each language change and the table to QtLanguage, whose result the checks
        // below read through QCoreApplication::translate.
        h.c.lang.applyToDialogs = [&](int column, const TranslationTable& t) { language.apply(column, t); };
        h.start();
        h.click("German1");
        // The QPlatformTheme context holds the message box button texts, and QFileDialog holds
        // those of the file dialog.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Ja"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QString("&Nein"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Detail View"), QString("Details"));
        h.click("Chinese1");
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Detail View"), QString::fromUtf8("详情视图"));
        h.click("English1");
        // Back in English the lookup yields the untranslated text again.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Yes"));
    }
};

// Runs each private slot in one Qt application, with the _data slots supplying the rows for their
// tests.
QTEST_MAIN(LanguageMenuTest)
#include "LanguageMenuTest.moc"
