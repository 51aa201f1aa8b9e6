#pragma once

#include <QString>

#include <string_view>

namespace zw {

// The texts of the core are UTF-8.
inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace zw
