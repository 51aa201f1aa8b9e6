/*
 * Extracts the factory number from an identification entry and puts it in quotes for the ESN
 * command.
 */
#include "service/FactoryNumber.h"

#include "params/NumberText.h"

namespace zw {

std::optional<std::string> quotedFactoryNumber(std::string_view entry)
{
    std::string_view number = trimmed(entry);
    if (auto comma = number.find(','); comma != std::string_view::npos) {
        // Example: "ZW3185,1234567,P72" keeps "1234567,P72", and the cut at its comma leaves
        // "1234567"; at most 50 characters after the first comma are kept.
        number = number.substr(comma + 1, 50);
        number = number.substr(0, number.find(','));
    }
    if (number.starts_with('"')) number.remove_prefix(1);
    if (number.ends_with('"')) number.remove_suffix(1);
    if (number.find_first_of(";\"") != std::string_view::npos) return std::nullopt;
    return '"' + std::string(number) + '"';
}

} // namespace zw
