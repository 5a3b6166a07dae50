#pragma once
// The product texts that the main window, the login dialog, the about box and the
// error report show. Set once by the start-up; read-only afterwards.
#include <QString>

extern QString ProductTitle;
extern QString ProductVersion;
extern QString ProductCode;
// "(Build120604<b>)" with [publish] b of cfg.ini; empty when there is no cfg.ini.
extern QString ProductBuild;

// Sets the title, version and code.
void SetProductTexts();
// Reads ProductBuild from cfg.ini beside the executable (nothing is read without the file).
void LoadProductBuild();
