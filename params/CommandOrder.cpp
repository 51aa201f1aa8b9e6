/*
 * Keeps the three fixed step tables of the parameter exchange (the read order, the write order and
 * the default set) and gives each out by constant reference. The read order fetches the
 * Information group (9) first and the bridge values SZA, SFA, AOZ and AOF last, after pauses of 10
 * or 50 ms. The four LIV switches wait 20 ms each and carry the mark that lets an empty answer end
 * their run. In the write order a group 0 step runs with any group, held back only by its gate. So
 * a group 5 write also sends CWT, LDW, LWT, SZA and SFA when AdjustPending and the access level
 * allow it.
 */
#include "params/CommandOrder.h"

namespace zw {

namespace {

using enum WriteGate;
using enum DefaultKind;

// clang-format off
// The Information block first, PRT before the other groups, the bridge values at the very end
// with pauses before them.
const std::vector<ReadStep> ReadOrder = {
    {9, "TCR"}, {9, "SUM"}, {9, "FRS"}, {9, "ERR"}, {9, "AOV"}, {9, "SOV"}, {9, "TAV"},
    {0, "PRT"},
    // The device needs a pause before each switch; a switch without answer ends the switches.
    {4, "LIV1", 20, true}, {4, "LIV2", 20, true}, {4, "LIV3", 20, true}, {4, "LIV4", 20, true},
    {4, "MFT"}, {4, "EPT"}, {4, "RFT"}, {4, "TAD"},
    {6, "FMD"}, {6, "ASF"}, {6, "TAS"}, {6, "TAV"}, {6, "COF"},
    {8, "FUB"}, {8, "EDS"}, {8, "EDP"}, {8, "ED1"}, {8, "ED2"}, {8, "EDC"},
    {1, "TME"}, {1, "TMM"}, {1, "TDT"},
    {1, "ESC0"}, {1, "ESC1"}, {1, "ESC2"}, {1, "ESC3"}, {1, "ESC4"},
    {1, "ESC5"}, {1, "ESC6"}, {1, "ESC7"}, {1, "ESC8"}, {1, "ESC9"},
    {1, "PST0"}, {1, "PST1"}, {1, "PST2"},
    {1, "PID"}, {1, "PES"}, {1, "PLB"}, {1, "PLE"},
    {2, "FIN1"}, {2, "TDL"}, {2, "FIN2"}, {2, "BFS1"}, {2, "BFL1"}, {2, "BFS2"}, {2, "BFL2"},
    {3, "SFU"}, {3, "MAL"}, {3, "LFT"},
    {5, "ENU"}, {5, "ZSE"}, {5, "ZTR"}, {5, "MDT"}, {5, "RSN"}, {5, "DPT"},
    {5, "NOV"}, {5, "MRA"}, {5, "MRB"}, {5, "ACA"}, {5, "ACU"},
    {7, "CWT"}, {7, "LDW"}, {7, "LWT"}, {7, "LIN1"}, {7, "LIM1"}, {7, "LIN2"}, {7, "LIM2"},
    {0, "SZA", 10}, {0, "SFA", 50}, {0, "AOZ", 50}, {0, "AOF", 50},
};

// The legal-for-trade parameters while LFT still reads 0, then the adjustment values of a loaded
// file; LFT itself only with the Measurement group, and never to NTEP from here.
const std::vector<WriteStep> WriteOrder = {
    {5, Industrial, "NOV"}, {5, Industrial, "ENU"}, {5, Industrial, "DPT"}, {5, Industrial, "MDT"},
    {5, Industrial, "MRA"}, {5, Industrial, "MRB"}, {5, Industrial, "ZTR"}, {5, Industrial, "ZSE"},
    {5, Industrial, "RSN"}, {5, Industrial, "ACA"}, {5, Industrial, "ACU"},
    {0, AdjustValues, "CWT"}, {0, AdjustValues, "LDW"}, {0, AdjustValues, "LWT"},
    {0, FactoryValues, "SZA"}, {0, FactoryValues, "SFA"},
    {7, Industrial, "LIN1"}, {7, Industrial, "LIM1"}, {7, Industrial, "LIN2"}, {7, Industrial, "LIM2"},
    {6, Always, "FMD"}, {6, Always, "ASF"}, {6, Always, "TAS"}, {6, NotNtep, "LFT"},
    {4, Always, "LIV1"}, {4, Always, "LIV2"}, {4, Always, "LIV3"}, {4, Always, "LIV4"},
    {4, Always, "MFT"}, {4, Always, "EPT"}, {4, Always, "RFT"}, {4, Always, "TAD"},
    {8, Always, "FUB"}, {8, Always, "EDS"}, {8, Always, "EDP"}, {8, Always, "ED1"}, {8, Always, "ED2"},
    {8, Always, "EDC"},
    {1, Always, "PST0"}, {1, Always, "PST1"}, {1, Always, "PST2"},
    {1, Always, "TME"}, {1, Always, "TMM"}, {1, Always, "TDT"},
    {1, Always, "ESC0"}, {1, Always, "ESC1"}, {1, Always, "ESC2"}, {1, Always, "ESC3"}, {1, Always, "ESC4"},
    {1, Always, "ESC5"}, {1, Always, "ESC6"}, {1, Always, "ESC7"}, {1, Always, "ESC8"}, {1, Always, "ESC9"},
    {1, Always, "PID"}, {1, Always, "PES"}, {1, Always, "PLB"}, {1, Always, "PLE"},
    {2, Always, "FIN1"}, {2, Always, "BFS1"}, {2, Always, "BFL1"},
    {2, Always, "FIN2"}, {2, Always, "BFS2"}, {2, Always, "BFL2"},
    {2, TiltInput, "TDL"},
    {3, Always, "SFU"}, {3, Always, "MAL"},
};

// LFT first, so that the legal-for-trade parameters after it are taken.
const std::vector<DefaultStep> DefaultSet = {
    {Parameter, "LFT"}, {Parameter, "NOV"}, {Parameter, "ENU"}, {Parameter, "DPT"}, {Parameter, "MDT"},
    {Parameter, "ZTR"}, {Parameter, "ZSE"}, {Parameter, "RSN"}, {Parameter, "ACA"}, {Parameter, "ACU"},
    {Parameter, "CWT"}, {Parameter, "LDW"}, {Parameter, "LWT"}, {Parameter, "SZA"}, {Parameter, "SFA"},
    {Parameter, "MRA"}, {Parameter, "MRB"},
    {Parameter, "LIN1"}, {Parameter, "LIM1"}, {Parameter, "LIN2"}, {Parameter, "LIM2"},
    {Parameter, "FMD"}, {Parameter, "ASF"}, {Parameter, "TAS"}, {Parameter, "TAV"},
    {Parameter, "LIV1"}, {Parameter, "LIV2"}, {Parameter, "LIV3"}, {Parameter, "LIV4"},
    {Parameter, "MFT"}, {Parameter, "EPT"}, {Parameter, "RFT"}, {Parameter, "TAD"},
    {Plain, "CSN"},
    {Parameter, "FUB"}, {Parameter, "EDS"}, {Parameter, "EDP"}, {Parameter, "ED1"}, {Parameter, "ED2"},
    {Parameter, "EDC"},
    {Parameter, "PST0"}, {Parameter, "PST1"}, {Parameter, "PST2"},
    {Parameter, "TMM"}, {PcTime, "TME"}, {PcDate, "TDT"},
    {Parameter, "ESC0"}, {Parameter, "ESC1"}, {Parameter, "ESC2"}, {Parameter, "ESC3"}, {Parameter, "ESC4"},
    {Parameter, "ESC5"}, {Parameter, "ESC6"}, {Parameter, "ESC7"}, {Parameter, "ESC8"}, {Parameter, "ESC9"},
    {Parameter, "PID"}, {Parameter, "PES"}, {Parameter, "PLB"}, {Parameter, "PLE"},
    {Parameter, "FIN1"}, {Parameter, "BFS1"}, {Parameter, "BFL1"},
    {Parameter, "FIN2"}, {Parameter, "BFS2"}, {Parameter, "BFL2"}, {Parameter, "TDL"},
    {Parameter, "SFU"}, {Parameter, "MAL"},
};

// clang-format on

} // namespace

// The vector lives for the whole program, so callers may keep the reference and walk it front to
// back. TAV is listed in both group 9 and group 6, so it is fetched twice when every group is
// read.
const std::vector<ReadStep>& readOrder()
{
    return ReadOrder;
}
// LFT sits after FMD, ASF and TAS in group 6, so a write of every group sends the Industrial steps
// of groups 5 and 7 before LFT changes. TDL, gated on FIN1 = 3, is the only group 2 step with a
// gate.
const std::vector<WriteStep>& writeOrder()
{
    return WriteOrder;
}
// Each entry becomes one command in turn. LFT goes first, CSN goes out as bare text among the
// Parameter steps, and TMM precedes TME. TME and TDT take the PC clock instead of catalogue
// defaults. MRA and MRB follow SFA here, unlike their place among the Industrial steps of the
// write order.
const std::vector<DefaultStep>& defaultSet()
{
    return DefaultSet;
}

} // namespace zw
