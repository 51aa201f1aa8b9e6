// The translation file as a translator's editor or spreadsheet may leave it.
#include "ui/TranslationTable.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const zw::ParsedTranslations parsed = zw::parseTranslations(text);
    if (auto items = zw::splitCommaText(text)) zw::joinCommaText(*items);
    (void)parsed;
    return 0;
}
