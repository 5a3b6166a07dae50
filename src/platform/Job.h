#pragma once
// Long work (backup, restore, clearing) tells how far it has come and learns whether the
// user asked it to stop. The work runs on a worker thread; the window's side of a TJob
// hands the progress on to the window thread.
#include "platform/Exceptions.h"
#include <QString>

// The work stopped because the user asked it to; nothing has been changed.
class ECancelled : public Exception {
public:
    ECancelled() : Exception(QStringLiteral("操作已取消,数据未作任何改动.")) {}
};

class TJob {
public:
    virtual ~TJob() = default;
    // What the work does now, and how much of total is done (total 0: not known).
    virtual void Progress(const QString &text, qint64 done, qint64 total) {}
    // Whether the user asked to stop.
    virtual bool Cancelled() const { return false; }
    // Whether stopping now still leaves the data as it was.
    virtual void SetCancellable(bool) {}
    // Stops the work (ECancelled) when the user asked to.
    void CheckCancelled() const
    {
        if (Cancelled())
            throw ECancelled();
    }
    // A job nobody watches: the database tool, the tests, the benchmarks.
    static TJob &Quiet()
    {
        static TJob quiet;
        return quiet;
    }
};
