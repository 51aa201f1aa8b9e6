#include "ui/HelpPages.h"

#include "files/FileViewer.h"
#include "files/TextLines.h"
#include "panel/Context.h"
#include "panel/Version.h"

namespace zw {

namespace {

// Shows a help text in the viewer of the Display page, without the file controls, which belong to
// files the operator picks.
void showHelp(Context& c, int topic)
{
    Form& f = c.form;
    for (const char* control : {"DisplFileTyp1", "DisplayFile1", "Print_Display"})
        f.setVisible(control, false);
    c.page.HelpShown = false;
    c.paths.DisplayFileName = helpFileName(c.paths.ProgramDir, topic, c.access.LanguageSetting);
    if (!fileExists(c.paths.DisplayFileName)) {
        c.status(" file " + c.paths.DisplayFileName + (c.german() ? " existiert nicht" : " does not exist"));
        f.setItems("DisplayMemo1", {});
        return;
    }
    c.page.HelpShown = true;
    LoadDisplayFile(c);
    c.status("  File : " + c.paths.DisplayFileName);
    // Shown without the page change: the help is read, nothing on the line changes.
    f.setItemIndex("functionp", DisplayPage);
}

} // namespace

std::string helpFileName(const std::string& programDir, int page, int languageSetting)
{
    const int topic = page == DisplayPage ? SelectPage : page;
    return programDir + (languageSetting == 3 ? "help/pa07_c" : "help/pa07_e") + std::to_string(topic) +
           ".txt";
}

void Einfhrung1Click(Context& c, std::string_view)
{
    showHelp(c, IntroductionTopic);
}

void HelpPanel1Click(Context& c, std::string_view)
{
    showHelp(c, c.form.itemIndex("functionp"));
}

void About1Click(Context& c, std::string_view)
{
    c.status(std::string(" KVR  :  ") + VersionText);
}

const HandlerTable& helpHandlers()
{
    static const HandlerTable table{
        {"Einfhrung1Click", Einfhrung1Click},
        {"HelpPanel1Click", HelpPanel1Click},
        {"About1Click", About1Click},
    };
    return table;
}

} // namespace zw
