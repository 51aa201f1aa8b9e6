// The language menu and the translation file on the in-memory window.

#include "ui/Languages.h"
#include "app/Handlers.h"
#include "app/SetupFile.h"
#include "app/Startup.h"
#include "panel/Version.h"
#include "params/BusScan.h"
#include "params/FormBinding.h"
#include "service/AdjustmentPrompts.h"
#include "ui/LabelledValues.h"
#include "ui/LanguageApply.h"
#include "ui/Layout.h"
#include "unit/ContextFixture.h"

#include <cctype>
#include <map>

using namespace zw;
using namespace zw::test;

namespace {

// choose dispatches the languagechange handler with the menu item's name, as a click on that item
// would.
struct Languages : ContextFixture {
    void choose(const char* item) { dispatch(c, "languagechange", item); }
};

// The key a caption's "&" marks, lower case ("&&" is a plain "&"); empty for none.
std::string accelerator(std::string_view caption)
{
    // The loop stops one short of the end, so a '&' that ends the caption marks nothing and gives
    // an empty key.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        const auto lead = static_cast<unsigned char>(caption[i + 1]);
        // The UTF-8 lead byte gives the character's length: below 0x80 is 1 byte, 0xC0–0xDF 2,
        // 0xE0–0xEF 3, otherwise 4. For "&测" the key is the three bytes of 测.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::string key(caption.substr(i + 1, length));
        // Only single-byte keys are lowered, so "&Tare" and "&tare" both give "t".
        if (length == 1) key[0] = static_cast<char>(std::tolower(lead));
        return key;
    }
    return {};
}

} // namespace

TEST_F(Languages, ChoosingALanguageMovesTheCheckMarkAndShowsItsColumn)
{
    choose("German1");
    EXPECT_TRUE(form.checked("German1"));
    EXPECT_FALSE(form.checked("English1"));
    EXPECT_EQ(c.access.LanguageSetting, 2);
    EXPECT_EQ(form.text("TARE1"), "Tarieren");
    EXPECT_EQ(form.hint("PSFU1"), "Waagenmodus (SFU)");
    EXPECT_EQ(form.items("PZTR1"), (std::vector<std::string>{"  AUS", "  EIN"}));
    // B_CSN has no German entry in the table, so its English text stays.
    EXPECT_EQ(form.text("B_CSN"), "Clear") << "no German entry: the English text stays";
    EXPECT_EQ(form.text("Status1"), "");
    // A language change must leave no busy state and no status text behind.
    EXPECT_FALSE(dialogs.busy);

    choose("Chinese1");
    EXPECT_TRUE(form.checked("Chinese1"));
    EXPECT_FALSE(form.checked("German1"));
    EXPECT_EQ(form.text("TARE1"), "去皮");
    EXPECT_EQ(form.items("PZTR1"), (std::vector<std::string>{"关", "开"}));

    choose("English1");
    EXPECT_EQ(form.text("TARE1"), "Tare");
    EXPECT_EQ(form.items("PZTR1"), (std::vector<std::string>{" OFF", "  ON"}));
}

// Alt and a letter opens a menu or picks one of its items: the entries of one level must not share it.
TEST_F(Languages, NoTwoEntriesOfAMenuLevelShareAnAcceleratorInAnyLanguage)
{
    for (const char* language : {"English1", "German1", "Chinese1"}) {
        choose(language);
        // Keys are kept per parent, so two entries share an accelerator only if they sit in the
        // same menu level.
        std::map<std::string_view, std::map<std::string, std::string_view>> taken; // menu -> key -> entry
        for (const auto& component : layout::windowComponents()) {
            const bool entry =
                component.kind == layout::Kind::Menu || component.kind == layout::Kind::MenuItem;
            // Hidden entries cannot be reached with Alt, so they may repeat a key.
            if (!entry || !form.visible(component.name)) continue;
            const std::string key = accelerator(form.text(component.name));
            if (key.empty()) continue;
            // emplace leaves the first entry in place and returns fresh false when the key is
            // already taken. The message then names both entries.
            const auto [first, fresh] = taken[component.parent].emplace(key, component.name);
            EXPECT_TRUE(fresh) << language << ": " << component.name << " and " << first->second
                               << " both take Alt+" << key;
        }
    }
}

// The setpoint labels and hints are written by the table, by the scale-mode list and by every
// parameter read: all three spell them alike.
TEST_F(Languages, SetpointCaptionsReadTheSameFromTheTableTheScaleModeAndARead)
{
    // Each pair names the table section and the control: stCaptions rows are checked against the
    // control text, stHints rows against its hint.
    const std::pair<const char*, const char*> texts[] = {
        {"stCaptions", "LLIV11"},    {"stCaptions", "LLIV12"},   {"stCaptions", "Lliv21"},
        {"stCaptions", "Lliv22"},    {"stCaptions", "Lliv31"},   {"stCaptions", "Lliv32"},
        {"stCaptions", "Lliv41"},    {"stCaptions", "Lliv42"},   {"stHints", "LIV1ONLevel"},
        {"stHints", "LIV1OFFLevel"}, {"stHints", "LIV4ONLevel"}, {"stHints", "LIV4OFFLevel"},
    };
    for (const char* language : {"English1", "German1", "Chinese1"}) {
        choose(language);
        const auto shown = [&](const char* section, const char* name) {
            return std::string_view(section) == "stHints" ? form.hint(name) : form.text(name);
        };
        for (const auto& [section, name] : texts) {
            // The expected text is the table's value in the column of the language just chosen.
            const std::string table = c.lang.siLang1.find(section, name)->in(c.lang.column);
            // Both the scale-mode handler and ShowMirror rewrite these labels. Each must leave the
            // table's spelling in place.
            dispatch(c, "PSFU1Change", "PSFU1");
            EXPECT_EQ(shown(section, name), table) << language << " " << name << " after the scale mode";
            ShowMirror(c);
            EXPECT_EQ(shown(section, name), table) << language << " " << name << " after a read";
        }
    }
}

// Each access level names the parameter sub-pages it opens with the words of their tabs.
TEST_F(Languages, AccessLevelsNameTheSubPagesAsTheirTabsDo)
{
    // Leading spaces and '+' are stripped, and trailing spaces too. "  + Setpoints " becomes
    // "Setpoints", and an all-blank text gives an empty string.
    const auto trimmed = [](std::string_view text) {
        const auto first = text.find_first_not_of(" +");
        const auto last = text.find_last_not_of(' ');
        return first == std::string_view::npos ? std::string()
                                               : std::string(text.substr(first, last - first + 1));
    };
    for (const char* language : {"English1", "German1", "Chinese1"}) {
        choose(language);
        std::vector<std::string> tabs;
        for (const auto& component : layout::windowComponents())
            if (component.parent == "PageControlParameters1")
                tabs.push_back(trimmed(form.text(component.name)));
        // Each PMAL1 item lists its sub-pages separated by commas, and every name must match a tab
        // of PageControlParameters1.
        for (const std::string& level : form.items("PMAL1")) {
            std::string_view names = level;
            // After the last name, find returns npos and the whole rest is dropped, which ends the
            // loop. "A, B" yields "A" and then "B".
            for (std::size_t comma; !names.empty();
                 names.remove_prefix(comma == names.npos ? names.size() : comma + 1)) {
                comma = names.find(',');
                const std::string name = trimmed(names.substr(0, comma));
                EXPECT_NE(std::find(tabs.begin(), tabs.end(), name), tabs.end()) << language << ": " << name;
            }
        }
    }
}

// Texts the program writes for a state (gross or net, the adjustment step, the end of a bus scan, the
// selected address, the calibration counter) say the same after a language change, in the new
// language where it has one.
TEST_F(Languages, TextsWrittenForAStateFollowALanguageChange)
{
    const auto lines = [](const Prompt& prompt) {
        return std::vector<std::string>(prompt.begin(), prompt.end());
    };
    struct Case {
        const char* language;
        const char* net;
        const char* gross;
        Prompt prompt;
        const char* selected;
        const char* counter;
    };
    // parTCR is the calibration counter shown in LTCR2. 12 is expected in every language.
    c.par.parTCR = 12;
    for (const Case& k :
         {Case{"German1", "NETTO", "BRUTTO", PromptLoadScaleGerman, "Gewählter ZW : 5",
               "Eichzähler :      12"},
          Case{"Chinese1", "净重", "毛重", PromptLoadScale, "已选 ZW : 5", "标定计数器 :      12"},
          Case{"English1", "NET", "GROSS", PromptLoadScale, "Selected ZW : 5",
               "Calibration Counter :      12"}}) {
        // parTAS 0 shows the net text and 1, further down, the gross text.
        c.par.parTAS = 0;
        ShowMirror(c);
        showLabelledValue(form, SelectedDevice, "5");
        // The memo is filled with the prompt of another language, so the check proves that the
        // change rewrites it in the new one.
        form.setItems("LDW_LWT_Memo",
                      lines(k.language == std::string("English1") ? PromptLoadScaleGerman : PromptLoadScale));
        choose(k.language);
        EXPECT_EQ(form.text("TAS1"), k.net) << k.language;
        EXPECT_EQ(form.items("LDW_LWT_Memo"), lines(k.prompt)) << k.language;
        EXPECT_EQ(form.text("SaedADR1"), k.selected);
        EXPECT_EQ(form.text("LTCR2"), k.counter);
        c.par.parTAS = 1;
        ShowMirror(c);
        // Going through English first makes the gross text come from a real change, not from the
        // last pass.
        choose("English1");
        choose(k.language);
        EXPECT_EQ(form.text("TAS1"), k.gross) << k.language;
    }

    choose("German1");
    c.bus.ScanTarget = 5;
    // With ScanTarget 5 and argument 0, the scan ends and its button gets the German "Bus-Suche".
    BusScan(c, 0);
    EXPECT_EQ(form.text("BusScan1"), "Bus-Suche");
}

TEST_F(Languages, TextsTheProgramWroteAndSelectedItemsStay)
{
    form.setText("LIDN0", "ZW3185,0012345,P73");
    form.setItemIndex("PSFU1", 2);
    // A list the program put into PASF1 is not replaced by the table's items.
    form.setItems("PASF1", {"fast 1", "fast 2"}); // a list the program chose for the filter mode
    choose("German1");
    EXPECT_EQ(form.text("LIDN0"), "ZW3185,0012345,P73");
    EXPECT_EQ(form.itemIndex("PSFU1"), 2);
    // The selected index 2 stays and shows the German text of the same item.
    EXPECT_EQ(form.text("PSFU1"), " Tank Füllen 1");
    EXPECT_EQ(form.items("PASF1"), (std::vector<std::string>{"fast 1", "fast 2"}));
}

TEST_F(Languages, HiddenLanguageFromTheSetupFileIsRefusedAndKeepsEnglish)
{
    // The setup file asks for language 5. FormShow checks the hidden Italian1 item, but refuses
    // the value with one message and keeps column 1 and English texts.
    writeProgramFile(SetupFileName, formatSetupFile({1, 9600, 1, 1, 1, 10, 5, "", ""}));
    FormShow(c);
    EXPECT_TRUE(form.checked("Italian1"));
    EXPECT_FALSE(form.checked("English1"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "5 - is not a valid property value!\rValue must be within [1..3]!");
    EXPECT_EQ(form.text("TARE1"), "Tare");
    EXPECT_EQ(c.lang.column, 1);
}

TEST_F(Languages, TranslationFileReplacesItsRowsAndKeepsTheOthers)
{
    // A header row, then one row for TARE1. Rows not in the file, such as Zero1, keep the built-in
    // texts.
    writeProgramFile(TranslationFileName, "section\tkey\tenglish\tchinese\tgerman\n"
                                          "stCaptions\tTARE1\tTare\t去皮\tTara\n");
    FormShow(c);
    choose("German1");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(form.text("TARE1"), "Tara");
    EXPECT_EQ(form.text("Zero1"), "Null");
}

// A row the window would pass over leaves its texts unchanged without a word unless it is reported.
TEST_F(Languages, RowTheWindowWouldPassOverIsNamedOnceAndTheBuiltInTextsStay)
{
    struct Case {
        const char* row;
        const char* error;
    };
    for (const Case& k : {
             // The four rows show an unknown control, a property its section cannot set, and item
             // counts that differ from the control's list in English and German.
             Case{"stCaptions\tTARE2\tTare\t\tTara", "no control of the window is named \"TARE2\""},
             Case{"stHints\tTARE1.Caption\tTare\t\tTara", "\"TARE1.Caption\" is nothing stHints can set"},
             Case{"stMultiLines\tPZTR1.Items\t OFF,ON,AUTO\t\t", "the english list has 3 items, PZTR1 has 2"},
             Case{"stMultiLines\tPZTR1.Items\t\t\tAUS", "the german list has 1 items, PZTR1 has 2"},
         }) {
        dialogs.messages.clear();
        // The table is reset each pass, so a row loaded in an earlier pass cannot lead to a false
        // result.
        c.lang.siLang1 = builtinMainTable();
        writeProgramFile(TranslationFileName, std::string("section\tkey\tenglish\tchinese\tgerman\n"
                                                          "stCaptions\tTARE1\tTare\t去皮\tTara\n") +
                                                  k.row + "\n");
        loadTranslationFile(c);
        EXPECT_EQ(dialogs.messages,
                  std::vector<std::string>{(dir / TranslationFileName).string() + ", line 3: " + k.error +
                                           "\nThe program keeps its built-in texts."});
        choose("German1");
        // "Tarieren" is the built-in German text, so even the valid TARE1 row of a refused file is
        // not used.
        EXPECT_EQ(form.text("TARE1"), "Tarieren") << k.row;
        choose("English1");
    }
}

TEST_F(Languages, BuiltInTableHasNoRowTheWindowPassesOver)
{
    // An empty string means no row of the built-in table is passed over.
    EXPECT_EQ(firstRowPassedOver(builtinMainTable(), layout::windowComponents()), "");
}

TEST_F(Languages, DamagedTranslationFileIsNamedOnceAndTheBuiltInTextsStay)
{
    // The third line has only three fields, so FormShow refuses the file.
    writeProgramFile(TranslationFileName, "section\tkey\tenglish\tchinese\tgerman\n"
                                          "stCaptions\tTARE1\tTare\t去皮\tTara\n"
                                          "stCaptions\tZero1\tZero\n");
    FormShow(c);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0],
              (dir / TranslationFileName).string() +
                  ", line 3: 3 fields, a row has 5 (section, key, english, chinese, german) "
                  "separated by tabs\nThe program keeps its built-in texts.");
    choose("German1");
    EXPECT_EQ(form.text("TARE1"), "Tarieren");
}
