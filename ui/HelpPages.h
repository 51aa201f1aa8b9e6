#pragma once

#include "panel/HandlerTable.h"

#include <string>
#include <string_view>

namespace zw {

struct Context;

// The help text for a main page (the Display page has none of its own and shows the one of page
// 0), or the introduction when page is IntroductionTopic. Chinese texts for language 3, English
// ones for every other language.
inline constexpr int IntroductionTopic = 32;
std::string helpFileName(const std::string& programDir, int page, int languageSetting);

// Help menu: the introduction, the help of the page shown, and the version in the status line.
void Einfhrung1Click(Context& context, std::string_view sender);
void HelpPanel1Click(Context& context, std::string_view sender);
void About1Click(Context& context, std::string_view sender);

const HandlerTable& helpHandlers();

} // namespace zw
