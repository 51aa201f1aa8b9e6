#pragma once

#include <string>
#include <string_view>

namespace zw {

// A text as a JSON string: quoted, with quotes, backslashes and control characters escaped.
std::string jsonString(std::string_view text);

// A number the device or the display gave as text (" 12.50", "-0.3", "007") as a JSON number,
// keeping its decimals; "null" when the text is no plain decimal number (an overload display).
std::string jsonNumber(std::string_view text);

// One JSON object, its members in the order they are added.
class JsonObject {
public:
    JsonObject& text(std::string_view key, std::string_view value);
    JsonObject& number(std::string_view key, long long value);
    JsonObject& boolean(std::string_view key, bool value);
    // A value that is JSON already: a number from jsonNumber, an object, an array.
    JsonObject& raw(std::string_view key, std::string_view json);
    std::string str() const { return body_ + "}"; }

private:
    std::string body_ = "{";
};

// Members of a JSON array, in order.
class JsonArray {
public:
    JsonArray& add(std::string_view json);
    std::string str() const { return body_ + "]"; }

private:
    std::string body_ = "[";
};

} // namespace zw
