#pragma once

namespace zw {

inline constexpr int ServiceCode = 27346;

// Access level and language, from the setup file.
struct AccessState {
    int InternalLevel = 1;   // above 4 terminal page, above 5 alibi page, ServiceCode service page
    int LanguageSetting = 1; // 1 English, 2 German, 3 Chinese (4..6 hidden languages)
};

} // namespace zw
