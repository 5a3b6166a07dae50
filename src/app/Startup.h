#pragma once
// The start-up: from the product texts to the logged-in main window. The caller runs
// the message loop when the start-up ends with the main window running.
#include <memory>

class TApplication;
class TmainFrm;
class TPubFrm;

enum class TStartupEnd {
    NoConnection,   // the connection dialog was cancelled; no main window was made
    LoginCancelled, // the main window was made and closed again without being shown
    Failed,         // an error ended the start-up; it has been shown
    Running,        // the main window is shown
};

struct TStartup {
    TStartupEnd End = TStartupEnd::Failed;
    // Made once the database is connected; they live until the process ends.
    std::unique_ptr<TPubFrm> Pub;
    std::unique_ptr<TmainFrm> Main;

    TStartup();
    TStartup(TStartup &&) noexcept;
    ~TStartup();
};

TStartup RunStartup(TApplication &app);
