/*
 * Puts the window's controls into their start state, then shows the parameter mirror. That state
 * covers communication settings, empty measurement displays, parameter lists at their first item,
 * and limit and timer edits at fixed start values.
 */
#include "ui/ControlDefaults.h"

#include "panel/Context.h"
#include "panel/Version.h"
#include "params/FormBinding.h"
#include "service/AdjustmentPrompts.h"

namespace zw {

void SetControlDefaults(Context& c)
{
    Form& f = c.form;
    f.setItemIndex("comport1", 0);
    f.setItemIndex("baudrate1", 3);
    f.setItemIndex("parity1", 1);
    f.setText("NADR", "31");
    c.status(VersionText);
    for (const char* display : {"AnzMax1", "AnzMin1", "AnzMAXMIN1", "AnzMeas1", "AnzUnit1"})
        f.setText(display, "");

    f.setText("NumberRecord32", "30000");
    f.setItemIndex("RecordTime32", 1);
    f.setItemIndex("RecordTime32", 0);

    for (const char* list : {"PFMD1", "PASF1", "PICR1", "PENU1", "PZSE1", "PZTR1", "PRSN1", "PDPT1", "PMDT1"})
        f.setItemIndex(list, 0);
    f.setItemIndex("PCOF1", 2);
    f.setText("PNOV1", "0");
    f.setText("ELDW", "0");
    f.setText("ELWT", "200000");
    f.setText("ECWT", "100.000");
    // The adjustment memo starts with the empty-scale prompt, one line per item.
    f.setItems("LDW_LWT_Memo", {PromptEmptyScale.begin(), PromptEmptyScale.end()});

    for (const char* list : {"PPRT1", "PSFU1", "PMAL1", "PLFT1"}) f.setItemIndex(list, 0);
    // The four level blocks are addressed by built names: for n = 2 they are LIV2Input,
    // LIV2OutputLevel, LIV2ONLevel and LIV2OFFLevel.
    for (int n = 1; n <= 4; ++n) {
        const std::string block = "LIV" + std::to_string(n);
        f.setItemIndex(block + "Input", 0);
        f.setItemIndex(block + "OutputLevel", 0);
        f.setText(block + "ONLevel", "200000");
        f.setText(block + "OFFLevel", "200000");
    }

    for (const char* edit : {"EMFT", "ETAD", "EEPT", "ERFT"}) f.setText(edit, "99999");
    for (const char* list : {"PFUB1", "PEDP1", "PEDC1", "PFIN1", "PFIN2", "PBFS2", "PBFS1", "PBFL1", "PBFL2",
                             "DisplFileTyp1", "ComboBoxURD"})
        f.setItemIndex(list, 0);

    // ComDelay(10) between the page switches gives the window time, as in askHeadline's wait loop.
    // ShowMirror comes last, so it fills the pages after both page controls are at their first
    // page.
    c.com.ComDelay(10);
    f.setItemIndex("PageControlParameters1", 0);
    c.com.ComDelay(10);
    f.setItemIndex("functionp", 0);
    c.com.ComDelay(10);
    ShowMirror(c);
}

} // namespace zw
