/*
 * Builds the parameter listing and the printed sheet as plain text lines. appendListing writes
 * each labelled line through the Listing helper, which puts PrintMargin in front. Numbers come
 * from the mirror and the link state, texts from the form's controls by name. parameterListLines
 * returns the listing alone. parameterPrintout puts the same listing between a head with date,
 * headline and identification and a foot with the program's version. No printing happens here.
 */
#include "files/ParameterPrintout.h"

#include "panel/Context.h"
#include "panel/Version.h"
#include "params/NumberText.h"

#include <cmath>
#include <initializer_list>

namespace zw {

namespace {

// Numbers go into an eight-character column so that the values stand under one another.
std::string width8(std::int64_t value)
{
    return rightAligned(value, 8);
}

// llround rounds halves away from zero (2.5 gives 3, -2.5 gives -3), so LDW, LWT, SZA and SFA
// print as whole numbers.
std::string fixed8(double value)
{
    return rightAligned(std::llround(value), 8);
}

// Holds references to the context and to the caller's vector, so it must not outlive either. Each
// call appends to that vector in call order.
class Listing {
public:
    Listing(const Context& c, std::vector<std::string>& lines) : c_(c), lines_(lines) {}

    void line(const std::string& label, const std::string& value)
    {
        lines_.push_back(c_.paths.PrintMargin + label + value);
    }
    // A number followed by the text the page shows for it.
    void withText(const std::string& label, const std::string& value, const std::string& control)
    {
        line(label, value + "  (" + c_.form.text(control) + ")");
    }
    // The value is the named control's text as the page shows it, not a mirror field.
    void control(const std::string& label, const std::string& name) { line(label, c_.form.text(name)); }
    void joined(const std::string& label, std::initializer_list<const char*> names)
    {
        std::string value;
        // The comma test looks at the text built so far, so a first control with an empty text
        // drops its comma: "", "A", "B" gives "A,B", while "A", "", "B" gives "A,,B".
        for (const char* name : names) value += (value.empty() ? "" : ",") + c_.form.text(name);
        line(label, value);
    }
    // A single blank without the margin, so a separating line is never an empty string.
    void blank() { lines_.emplace_back(" "); }

private:
    const Context& c_;
    std::vector<std::string>& lines_;
};

void appendListing(const Context& c, std::vector<std::string>& lines)
{
    const ParamMirror& p = c.par;
    Listing l(c, lines);
    l.line("Address ........................ADR: ", width8(c.link.DeviceAddress));
    l.line("Baudrate .......................BDR: ", width8(c.link.BaudRate));
    // An unknown format is printed as no number at all.
    l.line("Output Format ..................COF: ",
           c.link.SavedCOF ? width8(*c.link.SavedCOF) : std::string(8, ' '));
    l.blank();
    l.withText("Digital Low Pass Filter ........ASF: ", width8(p.parASF), "PASF1");
    l.line("Gross/Net ......................TAS: ", width8(p.parTAS));
    l.line("Tare Value .....................TAV: ", width8(p.parTAV));
    l.blank();
    // ZTR, ZSE and MDT are written by to_string without the eight-column width, so their numbers
    // do not line up with the rest.
    l.withText("Zero Tracking ..................ZTR: ", std::to_string(p.parZTR), "PZTR1");
    l.withText("Zero Setting ...................ZSE: ", std::to_string(p.parZSE), "PZSE1");
    l.withText("Motion detection ...............MDT: ", std::to_string(p.parMDT), "PMDT1");
    l.blank();
    l.line("Nominal Output Value ...........NOV: ", width8(p.parNOV));
    l.line("Resolution .....................RSN: ", width8(p.parRSN));
    l.line("Engeneering Unit ...............ENU: ", p.UnitText);
    l.withText("Decimal Point Index ............DPT: ", width8(p.parDPT), "PDPT1");
    l.line("Multi Range ....................MRA: ", width8(p.parMRA));
    l.line("Multi Range ....................MRB: ", width8(p.parMRB));
    l.blank();
    l.line("Legal for Trade ................LFT: ", width8(p.parLFT));
    l.line("Calibration Counter ............TCR: ", width8(p.parTCR));
    l.blank();
    l.line("Calibration Weight .............CWT: ", width8(p.parCWT));
    l.line("Dead Load Weight .........(User)LDW: ", fixed8(p.parLDW));
    l.line("Nominal Load Weight ......(User)LWT: ", fixed8(p.parLWT));
    l.blank();
    l.control("Linearisation .................LIN1: ", "Elin1");
    l.control("Linearisation .................LIM1: ", "Elim1");
    l.control("Linearisation .................LIN2: ", "Elin2");
    l.control("Linearisation .................LIM2: ", "Elim2");
    l.blank();
    l.control("Earth acceleration CAL .........ACA: ", "PACA1");
    l.control("Earth acceleration User ........ACU: ", "PACU1");
    l.line("Internal Zero Adjust ...........SZA: ", fixed8(p.parSZA));
    l.line("Internal Fullscale Adjust ......SFA: ", fixed8(p.parSFA));
    l.blank();
    l.control("Scale mode .....................SFU: ", "PSFU1");
    l.control("Access Level ...................MAL: ", "PMAL1");
    l.blank();
    // Each limit switch gives four lines from controls named after it, then a blank line. For n 2
    // these are LIV2Input, LIV2OutputLevel, LIV2ONLevel and LIV2OFFLevel.
    for (int n = 1; n <= 4; ++n) {
        const std::string liv = "LIV" + std::to_string(n);
        l.control("Limit switch mode ............." + liv + ": ", liv + "Input");
        l.control("Limit switch output mode ......" + liv + ": ", liv + "OutputLevel");
        l.control("Limit switch ON_Level ........." + liv + ": ", liv + "ONLevel");
        l.control("Limit switch OFF_Level ........" + liv + ": ", liv + "OFFLevel");
        l.blank();
    }
    l.control("Max. Filling time (x0,1s) ......MFT: ", "EMFT");
    l.control("Emptying time (x0,1s) ..........EPT: ", "EEPT");
    l.control("Tare time (x0,1s) ..............TAD: ", "ETAD");
    l.control("Residual flow time (x0,1s) .....RFT: ", "ERFT");
    l.blank();
    l.control("Function Input 1 ..............FIN1: ", "PFIN1");
    l.control("Tilt delay time  ...............TDL: ", "Etdl1");
    // The FIN2 line says "Function Input 1" on purpose: the sheet's labels are fixed text.
    l.control("Function Input 1 ..............FIN2: ", "PFIN2");
    l.control("Function F1 short .............BFS1: ", "PBFS1");
    l.control("Function F2 short .............BFS2: ", "PBFS2");
    l.control("Function F1 long  .............BFL1: ", "PBFL1");
    l.control("Function F2 long  .............BFL2: ", "PBFL2");
    l.blank();
    // The second interface drives either a printer or an external display; only its own settings
    // mean anything.
    if (c.form.itemIndex("PFUB1") < 3) {
        l.control("Print string 1 ................PST0: ", "EPST0");
        l.control("Print string 2 ................PST1: ", "EPST1");
        l.control("Print string 3 ................PST2: ", "EPST2");
        l.control("Print ident counter ............PID: ", "PPID1");
        l.control("Print empty spaces ............ PES: ", "PPES1");
        l.control("Print empty lines 1 ........... PLB: ", "PPLB1");
        l.control("Print empty lines 2 ........... PLE: ", "PPLE1");
        l.joined("Escape sequence 1 ..... ESC0...ESC4: ", {"PESC0", "PESC1", "PESC2", "PESC3", "PESC4"});
        l.joined("Escape sequence 2 ..... ESC5...ESC9: ", {"PESC5", "PESC6", "PESC7", "PESC8", "PESC9"});
        l.control("Clock mode .................... TMM: ", "PTMM");
    } else {
        l.control("Start character  ...............EDS: ", "PEDS1");
        l.control("Protocol .......................EDP: ", "PEDP1");
        l.control("End character 1 ................ED1: ", "PED1");
        l.control("End character 2 ................ED2: ", "PED2");
        l.control("Check sum  .....................EDC: ", "PEDC1");
    }
    l.blank();
}

} // namespace

// The middle part of the printed sheet alone, without head or foot.
std::vector<std::string> parameterListLines(const Context& c)
{
    std::vector<std::string> lines;
    appendListing(c, lines);
    return lines;
}

std::vector<std::string> parameterPrintout(const Context& c)
{
    const std::string& m = c.paths.PrintMargin;
    // Lines that carry text start with the margin; the empty separator lines do not.
    std::vector<std::string> lines{
        "",
        m + "ZW3185 Parameters ",
        m + "-----------------",
        m + c.dateTime.shortDate() + std::string(17, ' ') + c.dateTime.longTime(),
        "",
        m + "Fileheader: [" + c.paths.FileHeadline + "]",
        "",
        m + "IDN-String: " + c.idn.IdnText,
        "",
    };
    appendListing(c, lines);
    // Two blank lines separate the listing from the version line.
    lines.insert(lines.end(), {" ", " ", m + "ZW3185_Panel  Version number :  " + VersionText});
    return lines;
}

} // namespace zw
