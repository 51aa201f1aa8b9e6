/*
 * Routes parameter mnemonics to three parts of a ParameterSet: the limit switches LIVn, the
 * printer strings PSTn and the integer table found through findParam. Queries render the stored
 * value as text. Writes check read-only, then the password, then the legal-for-trade lock, then
 * parse and range-check the argument, and they change the set only after every check has passed,
 * so a refused write leaves it as it was.
 */
#include "sim/ParameterCommands.h"

#include <cstdint>
#include <string>

namespace zw::sim {

namespace {

constexpr std::size_t MaxPrinterString = 30;
constexpr long long LevelLimit = 9999999; // seven digits on the form

// "LIV3" -> 2, "PST0" -> 0; -1 when the index is outside first..last.
int indexOf(const std::string& mnemonic, std::string_view family, int first, int last)
{
    // Exactly the family plus one character; "LIV10" fails the size check, and a non-digit last
    // character lands outside first..last.
    if (mnemonic.size() != family.size() + 1 || !mnemonic.starts_with(family)) return -1;
    int n = mnemonic.back() - '0';
    return n >= first && n <= last ? n - first : -1;
}

Reply writeSwitch(LimitSwitch& sw, std::string_view args)
{
    // Switch writes look like "LIV1,2,0,1500,1400".
    if (!args.starts_with(',')) return Reply::refused(ErrorCode::OutOfRange);
    auto fields = parseIntegerList(args.substr(1));
    if (!fields || fields->size() != 4) return Reply::refused(ErrorCode::OutOfRange);
    const auto& f = *fields;
    // Every field is checked before sw is assigned, so one bad field changes nothing; seven-digit
    // levels fit int32.
    if (!inRange(f[0], 0, 2) || !inRange(f[1], 0, 1) || !inRange(f[2], -LevelLimit, LevelLimit) ||
        !inRange(f[3], -LevelLimit, LevelLimit))
        return Reply::refused(ErrorCode::OutOfRange);
    sw = {int(f[0]), int(f[1]), std::int32_t(f[2]), std::int32_t(f[3])};
    return Reply::accepted();
}

Reply writePrinterString(std::string& text, std::string_view args)
{
    if (!args.starts_with(',')) return Reply::refused(ErrorCode::OutOfRange);
    std::string_view value = unquoted(args.substr(1));
    // The limit of 30 applies to the text after unquoting.
    if (value.size() > MaxPrinterString) return Reply::refused(ErrorCode::OutOfRange);
    text = std::string(value);
    return Reply::accepted();
}

Reply writeInteger(ParameterSet& p, const ParamRule& rule, std::string_view args, const WriteRules& rules)
{
    // The lock is checked before the argument is parsed, so a locked parameter reports
    // write-protected even for a malformed value.
    if (rule.has(LegalForTrade) && rules.legalForTrade) return Reply::refused(ErrorCode::WriteProtected);
    if (rule.has(CommaForm)) {
        if (!args.starts_with(',')) return Reply::refused(ErrorCode::OutOfRange);
        args.remove_prefix(1);
    }
    auto value = parseInteger(args);
    // The 32-bit check comes before the cast, so the narrowing is exact; acceptsValue then applies
    // the table range and special sets.
    if (!value || !inRange(*value, INT32_MIN, INT32_MAX) ||
        !acceptsValue(rule, static_cast<std::int32_t>(*value), rules.firmwareVersion))
        return Reply::refused(ErrorCode::OutOfRange);
    p.set(rule.name, static_cast<std::int32_t>(*value));
    return Reply::accepted();
}

} // namespace

std::optional<std::vector<long long>> parseIntegerList(std::string_view s)
{
    std::vector<long long> values;
    for (;;) {
        std::size_t comma = s.find(',');
        // With no comma left, substr takes the rest; "1,0,5000,4800" yields four values in order.
        auto value = parseInteger(s.substr(0, comma));
        if (!value) return std::nullopt;
        values.push_back(*value);
        if (comma == std::string_view::npos) return values;
        s.remove_prefix(comma + 1);
    }
}

std::optional<Reply> queryParameter(const ParameterSet& p, const Command& cmd)
{
    if (int i = indexOf(cmd.mnemonic, "LIV", 1, 4); i >= 0) {
        const LimitSwitch& sw = p.switches[i];
        return Reply::text(std::to_string(sw.input) + "," + std::to_string(sw.output) + "," +
                           std::to_string(sw.on) + "," + std::to_string(sw.off));
    }
    if (int i = indexOf(cmd.mnemonic, "PST", 0, 2); i >= 0) return Reply::text(p.printerStrings[i]);
    if (const ParamRule* rule = findParam(cmd.mnemonic))
        return Reply::text(std::to_string(p.get(rule->name)));
    return std::nullopt;
}

std::optional<Reply> writeParameter(ParameterSet& p, const Command& cmd, const WriteRules& rules)
{
    int liv = indexOf(cmd.mnemonic, "LIV", 1, 4);
    int pst = indexOf(cmd.mnemonic, "PST", 0, 2);
    const ParamRule* rule = findParam(cmd.mnemonic);
    if (liv < 0 && pst < 0 && !rule) return std::nullopt;
    // LIV and PST have no table rule, so writing them always needs the password pair; a read-only
    // rule is refused even when unlocked.
    if (rule && rule->has(ReadOnly)) return Reply::refused(ErrorCode::WriteProtected);
    if (!rules.unlocked && !(rule && rule->has(NoPassword))) return Reply::refused(ErrorCode::WrongPassword);
    if (liv >= 0) return writeSwitch(p.switches[liv], cmd.args);
    if (pst >= 0) return writePrinterString(p.printerStrings[pst], cmd.args);
    return writeInteger(p, *rule, cmd.args, rules);
}

} // namespace zw::sim
