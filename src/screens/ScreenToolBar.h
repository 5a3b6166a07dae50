#pragma once
// A command on the toolbar of a business screen (list or edit): a caption under a
// picture of the shared 16-pixel list, on a 43 x 35 button named after the command
// plus "Button". The caller connects what it runs.
class QAction;
class QObject;
class QToolBar;

QAction *AddScreenCommand(QToolBar *bar, QObject *owner, const char *name, const char *caption, int image);
