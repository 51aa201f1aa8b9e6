#pragma once

namespace zw {

struct Context;

// The device's explanation of an error code ("ERR?"): one text per code, " no classification" for
// codes the device does not define.
const char* errorExplanation(int code);

// Shows the explanation of parERR in LERR2 ("Error : ..."), and on the Measure page also in LStatus1
// when there is an error.
void ShowErrorExplanation(Context& context);

} // namespace zw
