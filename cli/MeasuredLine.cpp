/*
 * Formats one measured value for standard output as plain text, a CSV record or a JSON object;
 * csvField quotes the CSV fields.
 */
#include "cli/MeasuredLine.h"

#include "panel/JsonText.h"
#include "params/NumberText.h"

namespace zw::cli {

std::string csvField(const std::string& text)
{
    // A field without a comma, a quote or a line break passes unchanged.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // Inner quotes are doubled: a"b becomes "a""b".
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string formatMeasuredLine(const MeasuredLine& l, OutputFormat format)
{
    // The window pads the status for its label; a machine reader wants the words alone.
    const std::string status(trimmed(l.status));
    switch (format) {
    case OutputFormat::Csv:
        return csvField(l.time) + "," + csvField(l.value) + "," + csvField(l.unit) + "," + csvField(status);
    case OutputFormat::Json: {
        JsonObject o;
        if (!l.time.empty()) o.text("time", l.time);
        const std::string number = jsonNumber(l.value);
        o.raw("value", number);
        // When the value is no number, such as an overload display, its text is kept under
        // "display".
        if (number == "null") o.text("display", l.value);
        return o.text("unit", l.unit).text("status", status).str();
    }
    case OutputFormat::Text: break;
    }
    // The text form keeps the status padded as the label shows it; the time and its blank appear
    // only when a time is present.
    return (l.time.empty() ? "" : l.time + " ") + l.value + " " + l.unit + " " + l.status;
}

} // namespace zw::cli
