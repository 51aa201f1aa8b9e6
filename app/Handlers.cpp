#include "app/Handlers.h"

#include "app/Context.h"
#include "app/InitCom.h"
#include "app/Shutdown.h"
#include "ui/PageNavigation.h"

namespace zw {

const HandlerTable& handlers()
{
    static const HandlerTable table{
        {"EXIT1Click", EXIT1Click},
        {"InitCOMClick", InitCOMClick},
        {"functionpChange", functionpChange},
    };
    return table;
}

void dispatch(Context& context, std::string_view handler, std::string_view sender)
{
    const auto& table = handlers();
    if (auto it = table.find(handler); it != table.end()) it->second(context, sender);
}

} // namespace zw
