#pragma once

#include "cli/CliSession.h"
#include "cli/MeasuredLine.h"

#include <optional>
#include <string>

namespace zw::cli {

// Each command returns its exit status; results go to standard output.
int runScan(CliSession& session, bool broadcast, OutputFormat format);
int runIdentify(CliSession& session, OutputFormat format);
int runReadParams(CliSession& session, const std::string& file, const std::string& headline,
                  OutputFormat format);
int runWriteParams(CliSession& session, const std::string& file, bool legalForTradeOk);
// count values (one without count and interval); with an interval one value when each is due, each
// with its time stamp, until count or a SIGINT or SIGTERM.
int runMeasure(CliSession& session, std::optional<int> count, std::optional<int> intervalMs,
               OutputFormat format);
int runSend(CliSession& session, const std::string& typed);
// Records count measured values, one every intervalMs, into a data file as the Measure page does;
// an existing file is refused unless overwrite. SIGINT and SIGTERM stop it as the page's Stop
// button does; a lost link, or a device that sends no measured value for three read time-outs,
// ends it the same way with NoDevice.
int runRecord(CliSession& session, const std::string& file, int intervalMs, int count,
              const std::string& headline, bool overwrite);

// The parameter sheet on standard output, or into the PDF file pdf when it is not empty.
int runPrintParams(CliSession& session, const std::string& pdf, const std::string& headline);

// The typed adjustment of the Adjust sub-page: LDW and LWT in mV/V, CWT in percent (empty: the
// device's own), written, stored and read back.
int runAdjust(CliSession& session, const std::string& ldw, const std::string& lwt, const std::string& cwt);

// Reads the alibi memory as the Read Alibi page does: "cal" and a set number, or "print" and the
// first print record. The list goes to standard output, the record file below prt/.
int runAlibi(CliSession& session, const std::string& kind, const std::string& number,
             const std::string& headline);

} // namespace zw::cli
