#pragma once

#include <cstdint>

namespace zw {

// Page indexes of the main page control functionp.
enum MainPage : int {
    SelectPage = 0,
    MeasurePage = 1,
    ParameterPage = 2,
    DisplayPage = 3,
    CommanderPage = 4,
    ServicePage = 5,
    AlibiPage = 6,
};

// Index of the Adjust sub-page in PageControlParameters1.
inline constexpr int AdjustSubPage = 9;

// State of the page navigation.
struct PageState {
    int ActivePage = SelectPage;   // the main page shown; during a change still the one being left
    bool SavedPollingFlag = false; // MeasPolling when the Select page was left
    bool SavedCommActive = false;  // CommActive when the Commander page was entered
    int TimerInterval = 1;
    bool HelpShown = false;
    bool CommanderOpen = false;
    int LastParamPage = 0; // parameter sub-page where the Adjust handling last ran
    int SavedACU = 0;      // the device's own ACU while the Adjust sub-page is shown
    bool Ending = false;   // the program is shutting down
    // The device clears its memory and answers nothing: no other action may start meanwhile.
    bool MemoryClearRunning = false;
    bool CloseAfterMemoryClear = false; // the window was asked to close during the clear
    // Until then the status line keeps a note, and the service page's live internal value waits.
    std::int64_t StatusNoteUntilMs = 0;
};

} // namespace zw
