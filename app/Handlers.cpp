/*
 * Builds one name-to-handler table from the program's own handlers and each subsystem's table, and
 * routes every named window event through it. The table is made on the first call to handlers()
 * and then only read; dispatch looks a name up and calls the handler with the context and the
 * sender.
 */
#include "app/Handlers.h"

#include "app/InitCom.h"
#include "app/Shutdown.h"
#include "files/AlibiReader.h"
#include "files/FileViewer.h"
#include "files/ParameterFileMenu.h"
#include "files/PrintMenu.h"
#include "measure/MeasureHandlers.h"
#include "panel/Context.h"
#include "params/BusHandlers.h"
#include "params/PageBehaviours.h"
#include "params/ParameterHandlers.h"
#include "service/Adjustment.h"
#include "service/ServiceFunctions.h"
#include "terminal/CommandTerminal.h"
#include "trend/TrendHandlers.h"
#include "ui/HelpPages.h"
#include "ui/Languages.h"
#include "ui/PageNavigation.h"

namespace zw {

const HandlerTable& handlers()
{
    // The lambda runs once, on the first call; every later call returns the same table.
    static const HandlerTable table = [] {
        HandlerTable all{
            {"CmndHelpClick", CmndHelpClick},
            {"EXIT1Click", EXIT1Click},
            {"InitCOMClick", InitCOMClick},
            {"functionpChange", functionpChange},
        };
        // Each subsystem's entries are added after the four entries above.
        for (const HandlerTable* part :
             {&measureHandlers(), &busHandlers(), &parameterHandlers(), &pageBehaviourHandlers(),
              &parameterFileHandlers(), &fileViewerHandlers(), &helpHandlers(), &printHandlers(),
              &adjustmentHandlers(), &alibiHandlers(), &serviceHandlers(), &languageHandlers(),
              &trendHandlers()})
            all.insert(part->begin(), part->end());
        return all;
    }();
    return table;
}

void dispatch(Context& context, std::string_view handler, std::string_view sender)
{
    // While the memory clear runs, every event is dropped, the poll timer's Timer1Timer included.
    if (context.page.MemoryClearRunning) return;
    const auto& table = handlers();
    // A name missing from the table is dropped without a message.
    if (auto it = table.find(handler); it != table.end()) it->second(context, sender);
}

} // namespace zw
