#include "trend/DataFilePlot.h"

#include "files/TextLines.h"
#include "measure/DataFile.h"
#include "params/NumberText.h"

#include <algorithm>
#include <optional>

namespace zw {

namespace {

// The header has a fixed number of lines; the headline, typed by the operator, may hold anything.
constexpr std::size_t HeadlineLine = 3;
constexpr std::size_t HeadingLine = 20;
constexpr std::string_view HeadingMark = "since Start";
constexpr double MaxSeconds = 1e9;

std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        out.push_back(line.substr(start, end - start));
        at = end;
    }
    return out;
}

bool allDigits(std::string_view word)
{
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool dashes(std::string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c == '-'; });
}

enum class Record { Point, NoValue, Damaged };

// A record: the clock time (in the user's format, which may hold blanks, never a word of digits
// alone), whole seconds since the start, an optional NET, the value and an optional unit.
Record parseRecord(std::string_view line, TrendSample& point, std::string& unit)
{
    const auto w = words(line);
    std::size_t i = 1;
    while (i < w.size() && !allDigits(w[i])) ++i;
    if (i >= w.size()) return Record::Damaged;
    const auto seconds = parseNumber(w[i]);
    ++i;
    const bool net = i < w.size() && w[i] == "NET";
    if (net) ++i;
    if (i < w.size() && dashes(w[i])) return Record::NoValue;
    // A run of digits too long for any recording would overflow the time in ms.
    if (!seconds || *seconds > MaxSeconds || i >= w.size() || w.size() - i > 2) return Record::Damaged;
    const auto value = parseNumber(w[i]);
    if (!value) return Record::Damaged;
    point = {static_cast<std::int64_t>(*seconds * 1000), *value, net};
    if (i + 1 < w.size()) unit = std::string(w[i + 1]);
    return Record::Point;
}

} // namespace

DataFilePlot parseDataFile(std::string_view text)
{
    DataFilePlot plot;
    const auto lines = splitLines(text);
    if (lines.size() <= HeadingLine || lines[HeadingLine].find(HeadingMark) == std::string::npos) {
        plot.error = "This is not a data file of a recording.";
        return plot;
    }
    plot.headline = std::string(trimmed(lines[HeadlineLine]));
    for (auto it = lines.begin() + HeadingLine + 1; it != lines.end(); ++it) {
        const std::string_view line = trimmed(*it);
        if (line.empty()) continue;
        if (line == trimmed(AbortLine)) break;
        TrendSample point;
        switch (parseRecord(*it, point, plot.unit)) {
        case Record::Point: plot.points.push_back(point); break;
        case Record::NoValue: break;
        case Record::Damaged: ++plot.damaged; break;
        }
    }
    return plot;
}

DataFilePlot loadDataFile(const std::string& path)
{
    const FileText file = readFileText(path, MaxDataFileBytes);
    if (!file.text) {
        DataFilePlot plot;
        plot.error = file.error;
        return plot;
    }
    return parseDataFile(*file.text);
}

} // namespace zw
