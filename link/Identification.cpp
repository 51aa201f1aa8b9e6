#include "link/Identification.h"

#include "link/Decimal.h"

#include <charconv>
#include <string>

namespace zw {

namespace {

std::string_view afterLastP(std::string_view idn, bool& found)
{
    const auto p = idn.rfind('P');
    found = p != std::string_view::npos;
    return found ? idn.substr(p + 1) : std::string_view();
}

} // namespace

std::optional<int> idnVersionOf(std::string_view idn)
{
    bool found;
    const std::string_view rest = afterLastP(idn, found);
    if (!found) return std::nullopt;
    return parseDecimal(rest);
}

std::optional<int> idnVersionDigitsOf(std::string_view idn)
{
    bool found;
    const std::string_view rest = afterLastP(idn, found);
    if (!found) return std::nullopt;
    int value = 0;
    std::from_chars(rest.data(), rest.data() + rest.size(), value);
    return value;
}

int serialNumberOf(std::string_view idn)
{
    // The model name may itself hold commas or digits: blank it and put the first comma where
    // the device puts it, after the six characters of the model.
    std::string work(idn.substr(0, 39));
    if (work.size() < 7) return 0;
    work.replace(0, 6, 6, ' ');
    work[6] = ',';
    work.erase(work.rfind(','));
    const auto first = work.find(',');
    if (first == std::string::npos) return 0;
    int serial = 0;
    std::from_chars(work.data() + first + 1, work.data() + work.size(), serial);
    return serial;
}

} // namespace zw
