/*
 * Fixed four-line operator prompts of the measured adjustment, in English and German. The Working
 * pair is shown while LDW or LWT is sent.
 */
#pragma once

#include <array>

namespace zw {

// The four-line operator prompts of the measured adjustment, English and German.
using Prompt = std::array<const char*, 4>;

inline constexpr Prompt PromptEmptyScale{"  no load on the", "  scale, wait,", "  if no motion then",
                                         "  press LDW button"};
inline constexpr Prompt PromptEmptyScaleGerman{"  keine Last auf der", "  Waage,   warten,",
                                               "  wenn Stillstand", "  Taste LDW drücken"};
// Blank lines keep all four slots filled, so every prompt has the same shape, and translatePrompt
// can match the memo's lines against it whole.
inline constexpr Prompt PromptWorking{"  ", "  wait please", "  ", "  "};
inline constexpr Prompt PromptWorkingGerman{"  ", "  bitte warten", "  ", "  "};
inline constexpr Prompt PromptLoadScale{"  Load on scale, ", "  wait,", "  if no motion then",
                                        "  press LWT button"};
inline constexpr Prompt PromptLoadScaleGerman{"  Last auf Waage,", "  warten,", "  wenn Stillstand",
                                              "  Taste LWT drücken"};

} // namespace zw
