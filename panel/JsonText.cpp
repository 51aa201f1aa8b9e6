/*
 * Builds JSON text by hand. jsonString quotes and escapes any byte string, and jsonNumber turns a
 * decimal text into a JSON number or null. JsonObject and JsonArray append members to a body whose
 * first character is its opening bracket, adding commas as they go.
 */
#include "panel/JsonText.h"

#include "files/Utf8Text.h"

#include <cctype>
#include <cstdio>

namespace zw {

namespace {

void separate(std::string& body, char open)
{
    // A comma goes in unless the body still holds only its opening bracket, so the first member
    // follows "{" bare and every later one is preceded by ",".
    if (body.size() > 1 || body[0] != open) body += ',';
}

bool allDigits(std::string_view text)
{
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// A byte as the code point of the same number: 0xE4 becomes \u00e4.
std::string unicodeEscape(char c)
{
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
    return escaped;
}

} // namespace

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // A device answer may hold any byte; a byte that is no UTF-8 is taken as Latin-1, so
            // that the document stays valid.
            if (const std::size_t length = utf8SequenceLength(text.substr(i))) {
                out += text.substr(i, length);
                i += length - 1;
            } else {
                out += unicodeEscape(c);
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                out += unicodeEscape(c);
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string jsonNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::string sign;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        if (text.front() == '-') sign = "-";
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    // Exponents, commas, an empty text or a point without digits on one side give null: " -007.50
    // " becomes -7.50, "+3" becomes 3, and "1e3" or "5." become null.
    if (!allDigits(whole) || (point != std::string_view::npos && !allDigits(fraction))) return "null";
    // JSON allows no leading zeros.
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    return sign + std::string(whole) + (fraction.empty() ? "" : "." + std::string(fraction));
}

JsonObject& JsonObject::text(std::string_view key, std::string_view value)
{
    return raw(key, jsonString(value));
}

JsonObject& JsonObject::number(std::string_view key, long long value)
{
    return raw(key, std::to_string(value));
}

JsonObject& JsonObject::boolean(std::string_view key, bool value)
{
    return raw(key, value ? "true" : "false");
}

JsonObject& JsonObject::raw(std::string_view key, std::string_view json)
{
    separate(body_, '{');
    // The key is escaped like any text value, but the value goes in verbatim, so raw must be given
    // valid JSON.
    body_ += jsonString(key) + ":" + std::string(json);
    return *this;
}

JsonArray& JsonArray::add(std::string_view json)
{
    separate(body_, '[');
    body_ += json;
    return *this;
}

} // namespace zw
