#pragma once
// Database work off the window thread. The work runs on a worker thread with a session of
// its own (a connection is never shared between threads) and reports its progress through
// queued calls; the window thread shows a progress dialog and keeps painting meanwhile.
#include <QString>
#include <functional>

class QWidget;
class TDatabase;
class TJob;

// The work's progress: what it does now, how much of the total is done (total 0: unknown).
using DbWorkProgress = std::function<void(const QString &text, int done, int total)>;
using DbWork = std::function<void(TDatabase &db, const DbWorkProgress &progress)>;

// Opens a session on connectionString in a worker thread, runs work on it and returns when
// it ends; an error of the work (or of the connection) is raised again here. The dialog
// appears only when the work takes longer than a moment, and cannot be closed before the
// work ends (it has no cancel: the work is not safe to stop part way).
void RunDbWork(QWidget *parent, const QString &title, const QString &connectionString, const DbWork &work);

// The same for work that can stop part way with the data as it was: the job carries its
// progress to the dialog, whose cancel button (and Esc, and the close box) asks the work
// to stop (TJob::Cancelled); the work turns the button off where stopping would no longer
// leave the data as it was.
using DbJob = std::function<void(TDatabase &db, TJob &job)>;
void RunDbJob(QWidget *parent, const QString &title, const QString &connectionString, const DbJob &work);
