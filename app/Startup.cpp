/*
 * Sets up the window for its first showing: the bus grid, control defaults, translations, the
 * setup file and the mirror, in that order. ReadSetupFile overwrites the defaults with the file's
 * values and then fixes which tabs and controls the access level shows. Its note on replaced
 * values reaches the status line last.
 */
#include "app/Startup.h"

#include "app/SetupFile.h"
#include "files/TextLines.h"
#include "link/PortOpen.h"
#include "panel/Context.h"
#include "params/FormBinding.h"
#include "params/NumberText.h"
#include "ui/AccessLevel.h"
#include "ui/ControlDefaults.h"
#include "ui/LabelledValues.h"
#include "ui/Languages.h"

namespace zw {

void FormShow(Context& c)
{
    // The grid is 4 columns by 8 rows, and each cell's address is 8 * col + row: column 2, row 3
    // shows ADR 19. The cells cover addresses 0 to 31.
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 8; ++row)
            c.form.setCell("BusGrid1", col, row, "  ADR " + std::to_string(8 * col + row) + "   ---");
    SetControlDefaults(c);
    loadTranslationFile(c);
    // Runs after the defaults and translations, so the file's values replace the defaults and its
    // language can pick a loaded column.
    const std::string replaced = ReadSetupFile(c);
    ShowMirror(c);
    // Said last: the pages' update puts the version into the status line.
    if (!replaced.empty()) c.status(replaced);
    c.dialogs.setBusyCursor(false);
}

std::string ReadSetupFile(Context& c)
{
    Form& f = c.form;
    // The KVR page is hidden first, so it stays hidden when the file is missing or cannot be read.
    f.setVisible("kvrSheet", false);
    f.setVisible("KVRBox1", false);
    f.setText("kvrSheet", "");
    f.setTabVisible("kvrSheet", false);

    const std::string path = c.paths.ProgramDir + SetupFileName;
    // A missing file gives no message: the defaults stand and the note is empty.
    if (!fileExists(path)) return {};
    const FileText file = readFileText(path);
    if (!file.text) {
        c.dialogs.information("Error opening File " + path + "\n" + file.error);
        return {};
    }
    const SetupFileValues v = parseSetupFile(*file.text);

    c.portSettings.ComPortNumber = v.ComPortNumber;
    // The list index is the port number minus 1: COM 3 selects index 2.
    f.setItemIndex("comport1", v.ComPortNumber - 1);
    c.link.BaudRate = v.BaudRate;
    c.portSettings.BaudSetting = v.BaudRate;
    f.setItemIndex("baudrate1", baudIndexOf(v.BaudRate));
    c.link.DeviceAddress = v.DeviceAddress;
    showLabelledValue(f, SelectedDevice, std::to_string(v.DeviceAddress));
    f.setText("NADR", rightAligned(v.DeviceAddress, 2));
    c.portSettings.ParitySetting = v.ParitySetting;
    f.setItemIndex("parity1", v.ParitySetting);
    c.access.InternalLevel = v.InternalLevel;
    // Levels 4 and above change neither PMAL1 nor parMAL.
    if (v.InternalLevel < 4) {
        f.setItemIndex("PMAL1", v.InternalLevel);
        c.par.parMAL = v.InternalLevel;
    }
    c.com.ComDelay(5);
    c.idn.IdnVersion = v.IdnVersion;
    c.access.LanguageSetting = v.LanguageSetting;
    if (v.ParFileName) c.paths.ParFileName = *v.ParFileName;
    if (v.DatFileName) c.paths.DatFileName = *v.DatFileName;

    checkLanguageItem(c, c.access.LanguageSetting);
    setLanguageColumn(c, columnOfLanguage(c.access.LanguageSetting));
    // The address was shown before the file's language was known.
    translateLabelledValues(f);

    // All three pages are hidden, then shown again by level. Above 4 the Commander page appears;
    // above 5 the alibi page and Eurd appear too; ServiceCode adds the KVR page. Level 5, for
    // example, shows only the Commander page.
    for (const char* page : {"kvrSheet", "CommanderSheet", "ReadAlibisheet"}) f.setTabVisible(page, false);
    f.setVisible("Eurd", false);
    const int level = c.access.InternalLevel;
    if (level > 4) f.setTabVisible("CommanderSheet", true);
    if (level > 5) {
        f.setTabVisible("ReadAlibisheet", true);
        f.setVisible("Eurd", true);
    }
    if (level == ServiceCode) {
        f.setVisible("kvrSheet", true);
        f.setVisible("KVRBox1", true);
        f.setTabVisible("kvrSheet", true);
        f.setText("kvrSheet", "KVR");
        f.setVisible("Eurd", true);
    }
    f.setVisible("functionp", true);
    ApplyAccessLevel(c);
    // The status line is cleared here; the note is only returned, and FormShow shows it.
    c.status("");
    std::string note;
    for (const std::string& value : v.replaced)
        note += (note.empty() ? " " + path + ": bad values replaced by defaults: " : ", ") + value;
    return note;
}

} // namespace zw
