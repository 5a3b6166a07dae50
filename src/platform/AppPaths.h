#pragma once
// Where the program's files are. Every "where is this file" decision lives here.
//
// Portable (the build folder, a copied folder, or any folder with cfg.ini beside the
// executable): cfg.ini, the default database, the pictures, texts, help pages and db/
// are all beside the executable.
//
// Installed (<prefix>/bin beside <prefix>/share/qnlxgl, no cfg.ini beside the executable):
// the read-only files come from <prefix>/share/qnlxgl, and each user keeps cfg.ini in
// $XDG_CONFIG_HOME/qnlxgl and the default database in $XDG_DATA_HOME/qnlxgl, because
// <prefix>/bin is not writable and holds no data.
#include <QString>

namespace AppPaths {

// True when settings and data are the user's own (an installed program).
bool PerUser();

// The folder of read-only files; Resource gives a file or folder in it.
QString ResourceDir();
QString Resource(const QString &name);

// The program's icons by size: <size>x<size>/apps/ in this folder (icons/hicolor beside
// the executable, the hicolor theme of the prefix when installed).
QString IconThemeDir();

// The folder of cfg.ini and of the default database; made when it is missing.
QString ConfigDir();
QString DataDir();
QString ConfigFile();

// The default database of a program: portable, the executable's path with ".mdb" (the
// program named, else the running one); per user, qnlxgl.mdb in DataDir().
QString DefaultDatabase(const QString &program = {});

// The empty agency database (the shipped rows, no business data) that an installation
// carries for a new user.
QString ShippedDatabase();

} // namespace AppPaths
