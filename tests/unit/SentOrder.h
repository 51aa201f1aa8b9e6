#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace zw::test {

// Checks that every text of order was sent, each one after the one before it. Gives "" when so,
// otherwise names the first text that is missing from its place, for the failure message. Comparing
// positions found with std::find would pass when the later text was never sent at all.
inline std::string missingFromOrder(const std::vector<std::string>& sent,
                                    std::initializer_list<std::string> order)
{
    auto from = sent.begin();
    std::string previous;
    for (const std::string& text : order) {
        const auto found = std::find(from, sent.end(), text);
        if (found == sent.end())
            return "\"" + text + "\" was not sent" + (previous.empty() ? "" : " after \"" + previous + "\"");
        from = found + 1;
        previous = text;
    }
    return "";
}

} // namespace zw::test
