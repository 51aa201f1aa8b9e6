/*
 * Holds the static table of every device parameter field and the nine page groups, with the
 * lookups over them. Each entry ties a mirror member pointer to its command, write form, page
 * group, control and limits. Callers find entries by name, command or button, then read or write
 * the mirror through valueOf, store, textOf and storeText, which dispatch on the member's type via
 * std::visit or std::get. Form input passes acceptedValue before store. Entries, and pointers into
 * the table, stay valid for the whole program.
 */
#include "params/Catalogue.h"

#include <stdexcept>
#include <type_traits>

namespace zw {

namespace {

using P = ParamMirror;
using enum WriteForm;

// Bounds of the dead load and nominal load entries (LDW, LWT) in both signs: 400000 counts falls
// outside and becomes 0 for LDW and 200000 for LWT.
constexpr std::int64_t CountsLimit = 399999;
// Devices reporting a version below this get capBelow73 applied: with version 72 a BFS1 value of
// 20 is lowered to 14, while version 73 keeps 20.
constexpr int FirstFullVersion = 73;

// Entry order matters: entriesOf returns a command's fields in table order, which must follow the
// device's field order, so LIV1's four entries stay input, output, ON, OFF. Trailing members left
// out take their empty defaults, so an entry such as PRT has no range, cap or default value.
const std::vector<ParamEntry> Table = {
    // Information (read only, except that the default set clears the tare value)
    {"TCR", &P::parTCR, "TCR", None, "", 9, "DTCR1"},
    {"SUM", &P::parSUM, "SUM", None, "", 9, "DSUM1"},
    {"FRS", &P::parFRS, "FRS", None, "", 9, "DFRS1"},
    {"ERR", &P::parERR, "ERR", None, "", 9, "DERR1"},
    {"AOV", &P::parAOV, "AOV", None, "", 9, "DAOV1"},
    {"SOV", &P::parSOV, "SOV", None, "", 9, "DSOV1"},
    {"TAV", &P::parTAV, "TAV", Value, "TAV", 9, "DTAV1", {}, {}, 0},

    // Read with every group
    {"PRT", &P::parPRT, "PRT", Value, "PRT", 0, "PPRT1"},
    {"SZA", &P::parSZA, "SZA", Value, "SZA", 0, "ESZA1", {}, {}, 0},
    {"SFA", &P::parSFA, "SFA", Value, "SFA", 0, "Esfa1", {}, {}, 200000},
    {"AOZ", &P::parAOZ, "AOZ", Value, "AOZ", 0, "Laoz"},
    {"AOF", &P::parAOF, "AOF", Value, "AOF", 0, "Laof"},

    // Print Setup
    {"PST0", &P::parPST0, "PST0", Quoted, "PST0,", 1, "EPST0"},
    {"PST1", &P::parPST1, "PST1", Quoted, "PST1,", 1, "EPST1"},
    {"PST2", &P::parPST2, "PST2", Quoted, "PST2,", 1, "EPST2"},
    {"TMEHour", &P::parTMEHour, "TME", Value, "TME", 1, "PTME1", Accepted{0, 24, {}}},
    {"TMEMinute", &P::parTMEMinute, "TME", Value, "TME", 1, "PTME2", Accepted{0, 59, {}}},
    {"TMM", &P::parTMM, "TMM", Value, "TMM", 1, "PTMM", Accepted{0, 2, {}}, {}, 0},
    {"TDTDay", &P::parTDTDay, "TDT", Value, "TDT", 1, "PTDT1", Accepted{0, 31, {}}},
    {"TDTMonth", &P::parTDTMonth, "TDT", Value, "TDT", 1, "PTDT2", Accepted{0, 12, {}}},
    {"TDTYear", &P::parTDTYear, "TDT", Value, "TDT", 1, "PTDT3", Accepted{0, 99, {}}},
    {"ESC0", &P::parESC0, "ESC0", Value, "ESC0,", 1, "PESC0", {}, {}, 0},
    {"ESC1", &P::parESC1, "ESC1", Value, "ESC1,", 1, "PESC1", {}, {}, 0},
    {"ESC2", &P::parESC2, "ESC2", Value, "ESC2,", 1, "PESC2", {}, {}, 0},
    {"ESC3", &P::parESC3, "ESC3", Value, "ESC3,", 1, "PESC3", {}, {}, 0},
    {"ESC4", &P::parESC4, "ESC4", Value, "ESC4,", 1, "PESC4", {}, {}, 0},
    {"ESC5", &P::parESC5, "ESC5", Value, "ESC5,", 1, "PESC5", {}, {}, 0},
    {"ESC6", &P::parESC6, "ESC6", Value, "ESC6,", 1, "PESC6", {}, {}, 0},
    {"ESC7", &P::parESC7, "ESC7", Value, "ESC7,", 1, "PESC7", {}, {}, 0},
    {"ESC8", &P::parESC8, "ESC8", Value, "ESC8,", 1, "PESC8", {}, {}, 0},
    {"ESC9", &P::parESC9, "ESC9", Value, "ESC9,", 1, "PESC9", {}, {}, 0},
    {"PID", &P::parPID, "PID", Value, "PID", 1, "PPID1", {}, {}, 0},
    {"PES", &P::parPES, "PES", Value, "PES", 1, "PPES1", {}, {}, 0},
    {"PLB", &P::parPLB, "PLB", Value, "PLB", 1, "PPLB1", {}, {}, 0},
    {"PLE", &P::parPLE, "PLE", Value, "PLE", 1, "PPLE1", {}, {}, 0},

    // Input_Buttons
    {"FIN1", &P::parFIN1, "FIN1", Text, "FIN1,", 2, "PFIN1", {}, {}, 0},
    {"TDL", &P::parTDL, "TDL", Text, "TDL", 2, "Etdl1", {}, {}, 0},
    {"FIN2", &P::parFIN2, "FIN2", Text, "FIN2,", 2, "PFIN2", {}, {}, 0},
    {"BFS1", &P::parBFS1, "BFS1", Text, "BFS1,", 2, "PBFS1", {}, 14, 0},
    {"BFS2", &P::parBFS2, "BFS2", Text, "BFS2,", 2, "PBFS2", {}, 14, 0},
    {"BFL1", &P::parBFL1, "BFL1", Text, "BFL1,", 2, "PBFL1", {}, 13, 0},
    {"BFL2", &P::parBFL2, "BFL2", Text, "BFL2,", 2, "PBFL2", {}, 13, 0},

    // Scale
    {"SFU", &P::parSFU, "SFU", Value, "SFU", 3, "PSFU1", {}, {}, 0},
    {"MAL", &P::parMAL, "MAL", Value, "MAL", 3, "PMAL1", {}, {}, 4},
    {"LFT", &P::parLFT, "LFT", Value, "LFT", 3, "PLFT1", {}, {}, 0},

    // SetPoints
    // Each switch: input, output level, ON level, OFF level, as the device lists them.
    {"LIV1Input", &P::parLIV1Input, "LIV1", Value, "LIV1,", 4, "LIV1Input", {}, {}, 0},
    {"LIV1Output", &P::parLIV1Output, "LIV1", Value, "LIV1,", 4, "LIV1OutputLevel", {}, {}, 0},
    {"LIV1On", &P::parLIV1On, "LIV1", Value, "LIV1,", 4, "LIV1ONLevel", {}, {}, 0},
    {"LIV1Off", &P::parLIV1Off, "LIV1", Value, "LIV1,", 4, "LIV1OFFLevel", {}, {}, 0},
    {"LIV2Input", &P::parLIV2Input, "LIV2", Value, "LIV2,", 4, "LIV2Input", {}, {}, 0},
    {"LIV2Output", &P::parLIV2Output, "LIV2", Value, "LIV2,", 4, "LIV2OutputLevel", {}, {}, 0},
    {"LIV2On", &P::parLIV2On, "LIV2", Value, "LIV2,", 4, "LIV2ONLevel", {}, {}, 0},
    {"LIV2Off", &P::parLIV2Off, "LIV2", Value, "LIV2,", 4, "LIV2OFFLevel", {}, {}, 0},
    {"LIV3Input", &P::parLIV3Input, "LIV3", Value, "LIV3,", 4, "LIV3Input", {}, {}, 0},
    {"LIV3Output", &P::parLIV3Output, "LIV3", Value, "LIV3,", 4, "LIV3OutputLevel", {}, {}, 0},
    {"LIV3On", &P::parLIV3On, "LIV3", Value, "LIV3,", 4, "LIV3ONLevel", {}, {}, 0},
    {"LIV3Off", &P::parLIV3Off, "LIV3", Value, "LIV3,", 4, "LIV3OFFLevel", {}, {}, 0},
    {"LIV4Input", &P::parLIV4Input, "LIV4", Value, "LIV4,", 4, "LIV4Input", {}, {}, 0},
    {"LIV4Output", &P::parLIV4Output, "LIV4", Value, "LIV4,", 4, "LIV4OutputLevel", {}, {}, 0},
    {"LIV4On", &P::parLIV4On, "LIV4", Value, "LIV4,", 4, "LIV4ONLevel", {}, {}, 0},
    {"LIV4Off", &P::parLIV4Off, "LIV4", Value, "LIV4,", 4, "LIV4OFFLevel", {}, {}, 0},
    {"MFT", &P::parMFT, "MFT", Value, "MFT", 4, "EMFT", {}, {}, 0},
    {"EPT", &P::parEPT, "EPT", Value, "EPT", 4, "EEPT", {}, {}, 0},
    {"RFT", &P::parRFT, "RFT", Value, "RFT", 4, "ERFT", {}, {}, 0},
    {"TAD", &P::parTAD, "TAD", Value, "TAD", 4, "ETAD", {}, {}, 0},

    // Setup_Adjust (legal for trade)
    {"ENU", &P::parENU, "ENU", Value, "ENU", 5, "PENU1", {}, {}, 0},
    {"ZSE", &P::parZSE, "ZSE", Value, "ZSE", 5, "PZSE1", {}, {}, 0},
    {"ZTR", &P::parZTR, "ZTR", Value, "ZTR", 5, "PZTR1", {}, {}, 0},
    {"MDT", &P::parMDT, "MDT", Value, "MDT", 5, "PMDT1", {}, {}, 0},
    {"RSN", &P::parRSN, "RSN", Value, "RSN", 5, "PRSN1", {}, {}, 1},
    {"DPT", &P::parDPT, "DPT", Value, "DPT", 5, "PDPT1", {}, {}, 0},
    {"NOV", &P::parNOV, "NOV", Value, "NOV", 5, "PNOV1", Accepted{100, 99999, 6000}, {}, 6000},
    {"MRA", &P::parMRA, "MRA", Value, "MRA", 5, "PMRA1", Accepted{0, 1599999, 0}, {}, 0},
    {"MRB", &P::parMRB, "MRB", Value, "MRB", 5, "PMRB1", Accepted{0, 1599999, 0}, {}, 0},
    {"ACA", &P::parACA, "ACA", Value, "ACA", 5, "PACA1", {}, {}, 69735},
    {"ACU", &P::parACU, "ACU", Value, "ACU", 5, "PACU1", {}, {}, 69735},

    // Measurement. COF travels only with the store step; ICR only sizes the program's waits.
    {"FMD", &P::parFMD, "FMD", Value, "FMD", 6, "PFMD1", {}, {}, 0},
    {"ASF", &P::parASF, "ASF", Value, "ASF", 6, "PASF1", {}, {}, 4},
    {"TAS", &P::parTAS, "TAS", Value, "TAS", 6, "TAS1", {}, {}, 1},
    {"COF", &P::parCOF, "COF", Value, "COF", 6, "PCOF1"},
    {"ICR", &P::parICR, "ICR", None, "", 6, "PICR1"},

    // Adjust (legal for trade)
    {"CWT", &P::parCWT, "CWT", Value, "CWT", 7, "ECWT", Accepted{10000, 120000, 100000}, {}, 100000},
    {"LDW", &P::parLDW, "LDW", Value, "LDW", 7, "ELDW", Accepted{-CountsLimit, CountsLimit, 0}, {}, 0},
    {"LWT",
     &P::parLWT,
     "LWT",
     Value,
     "LWT",
     7,
     "ELWT",
     Accepted{-CountsLimit, CountsLimit, 200000},
     {},
     200000},
    {"LIN1", &P::parLIN1, "LIN1", Value, "LIN1,", 7, "Elin1", {}, {}, 0},
    {"LIM1", &P::parLIM1, "LIM1", Value, "LIM1,", 7, "Elim1", {}, {}, 0},
    {"LIN2", &P::parLIN2, "LIN2", Value, "LIN2,", 7, "Elin2", {}, {}, 0},
    {"LIM2", &P::parLIM2, "LIM2", Value, "LIM2,", 7, "Elim2", {}, {}, 0},

    // UART2
    {"FUB", &P::parFUB, "FUB", Value, "FUB", 8, "PFUB1", {}, {}, 0},
    {"EDS", &P::parEDS, "EDS", Value, "EDS", 8, "PEDS1", {}, {}, 0},
    {"EDP", &P::parEDP, "EDP", Value, "EDP", 8, "PEDP1", {}, 5, 0},
    {"ED1", &P::parED1, "ED1", Value, "ED1", 8, "PED1", {}, {}, 0},
    {"ED2", &P::parED2, "ED2", Value, "ED2", 8, "PED2", {}, {}, 0},
    {"EDC", &P::parEDC, "EDC", Value, "EDC", 8, "PEDC1", {}, {}, 0},
};

// Group 0, for fields read with every group, has no buttons and is not listed; group 9 has no
// write button, so its page is read only.
const std::vector<PageGroup> Groups = {
    {1, "ButtonReadSetupPrint", "ButtonWriteSetupPrint"},
    {2, "ButtonReadINP_Button", "ButtonWriteINP_Button"},
    {3, "ButtonReadSetScale", "ButtonWriteSetScale"},
    {4, "ButtonReadSetPoints1", "ButtonWriteSetPoints1"},
    {5, "ButtonReadSetAdjust", "ButtonWriteSetAdjust"},
    {6, "ButtonReadSetMeasurement", "ButtonWriteSetMeasurement"},
    {7, "ButtonReadAdjust", "ButtonWriteAdjust"},
    {8, "ButtonReadUART2", "ButtonWriteUART2"},
    {9, "ButtonReadInfo1", ""},
};

// Both ends are inclusive: for NOV, 100 and 99999 pass while 99 does not.
bool inRange(const Accepted& a, std::int64_t value)
{
    return value >= a.min && value <= a.max;
}

} // namespace

const std::vector<ParamEntry>& catalogue()
{
    return Table;
}

// Linear search that returns the first entry with this name; an unknown name throws instead of
// yielding an empty result.
const ParamEntry& entry(std::string_view name)
{
    for (const auto& e : Table)
        if (e.name == name) return e;
    throw std::logic_error("no parameter " + std::string(name));
}

// Returns pointers into the static table, so they stay valid; an unknown command gives an empty
// vector. Example: "TDT" yields TDTDay, TDTMonth, TDTYear in that order.
std::vector<const ParamEntry*> entriesOf(std::string_view command)
{
    std::vector<const ParamEntry*> fields;
    for (const auto& e : Table)
        if (e.command == command) fields.push_back(&e);
    return fields;
}

// True only for the printer string fields; textOf and storeText require it.
bool isText(const ParamEntry& e)
{
    return std::holds_alternative<std::string ParamMirror::*>(e.field);
}

// Dispatches on the member pointer's type, converting numeric members, so -2.7 counts gives -2.
std::int64_t valueOf(const ParamMirror& mirror, const ParamEntry& e)
{
    return std::visit(
        [&](auto member) -> std::int64_t {
            using T = std::remove_cvref_t<decltype(mirror.*member)>;
            // Text fields have no numeric value and read as 0.
            if constexpr (std::is_same_v<T, std::string>)
                return 0;
            else
                return static_cast<std::int64_t>(mirror.*member); // doubles: truncated toward zero
        },
        e.field);
}

// Returns false and leaves the mirror unchanged for text fields and for byte fields outside their
// range; int and double fields take any value, since their form limits come from acceptedValue.
bool store(ParamMirror& mirror, const ParamEntry& e, std::int64_t value)
{
    return std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(mirror.*member)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return false;
            } else {
                // A byte field's entry must carry an Accepted range, because it is read unchecked
                // here; a TMEHour of 25 is refused, while 24 is stored.
                if constexpr (std::is_same_v<T, std::uint8_t>)
                    if (!inRange(*e.accepted, value)) return false;
                mirror.*member = static_cast<T>(value);
                return true;
            }
        },
        e.field);
}

// std::get throws std::bad_variant_access when the entry is not a text field, so check isText
// first.
const std::string& textOf(const ParamMirror& mirror, const ParamEntry& e)
{
    return mirror.*std::get<std::string ParamMirror::*>(e.field);
}

// Same precondition as textOf; the text is moved into the mirror.
void storeText(ParamMirror& mirror, const ParamEntry& e, std::string text)
{
    mirror.*std::get<std::string ParamMirror::*>(e.field) = std::move(text);
}

// The pre-73 cap comes first and the range second, so a capped value is still range-checked. For
// NOV, 50 lies outside 100..99999 and gives 6000. For TMEHour, 30 gives no value because its
// replacement is empty, so the mirror keeps its hour. Without an Accepted range, any value passes.
std::optional<std::int64_t> acceptedValue(const ParamEntry& e, std::int64_t value, int idnVersion)
{
    // Only lowers values above the cap; values at or below it, and any value on version 73 or
    // later, pass unchanged.
    if (e.capBelow73 && idnVersion < FirstFullVersion && value > *e.capBelow73) value = *e.capBelow73;
    if (e.accepted && !inRange(*e.accepted, value)) return e.accepted->otherwise;
    return value;
}

const std::vector<PageGroup>& pageGroups()
{
    return Groups;
}

// Returns the first group whose read or write button has this name; an empty name matches group
// 9's empty write button and gives 9.
int groupOfButton(std::string_view button)
{
    for (const auto& g : Groups)
        if (g.readButton == button || g.writeButton == button) return g.group;
    return 0;
}

} // namespace zw
