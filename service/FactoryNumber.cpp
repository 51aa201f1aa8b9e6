#include "service/FactoryNumber.h"

#include "params/NumberText.h"

namespace zw {

std::string quotedFactoryNumber(std::string_view entry)
{
    std::string_view number = trimmed(entry);
    if (auto comma = number.find(','); comma != std::string_view::npos) {
        number = number.substr(comma + 1, 50);
        number = number.substr(0, number.find(','));
    }
    std::string quoted(number);
    if (!quoted.starts_with('"')) quoted.insert(quoted.begin(), '"');
    if (quoted.size() == 1 || !quoted.ends_with('"')) quoted.push_back('"');
    return quoted;
}

} // namespace zw
