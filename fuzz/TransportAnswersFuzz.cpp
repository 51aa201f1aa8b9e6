// Every kind of device answer the transport reads (integers, texts, the identification, both
// lengths of alibi record), as any device, line fault or stranger on the bus may send them.
#include "fuzz/FuzzContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zw::fuzz::FuzzContext f(data, size);
    zw::Transport& com = f.c.com;
    com.ReadCmdValue(1, "NOV?");
    com.ReadValue(1, "ERR?");
    com.ReadCmdText(1, "TDT?");
    com.ReadIdn(1);
    com.ReadCmdText(1, "URD5?");
    com.ReadCmdText(1, "URD4711?");
    com.ReadValue(1, "URD32767?");
    return 0;
}
