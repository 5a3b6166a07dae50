/*
 * Runs database work on a QThread while the window thread waits in a local event loop behind a
 * modal progress dialog. TWorkDialog never closes on request: cancel, Esc and the close box only
 * set an atomic flag and disable the button. TDialogJob is the worker's handle to the dialog: it
 * posts queued updates and reads the flag. Run builds both objects on its own stack, starts the
 * thread, waits until it finishes and rethrows the work's error. RunDbWork adapts a plain progress
 * callback without cancel, and RunDbJob passes the job through with cancel.
 */
#include "ui/DbWork.h"
#include "data/Database.h"
#include "platform/Job.h"
#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

namespace {
// Stays until the work ends: Esc and the title bar's close button only ask the work to
// stop, as the cancel button does, and do nothing when it has none.
class TWorkDialog : public QProgressDialog {
public:
    TWorkDialog(QWidget *parent, bool cancellable) : QProgressDialog(parent)
    {
        setObjectName(QStringLiteral("WorkDialog"));
        if (!cancellable) {
            setCancelButton(nullptr);
            return;
        }
        Cancel = new QPushButton(QStringLiteral("取消"), this);
        Cancel->setObjectName(QStringLiteral("CancelButton"));
        setCancelButton(Cancel);
        // The cancel button asks; the dialog goes when the work has stopped.
        disconnect(this, &QProgressDialog::canceled, this, &QProgressDialog::cancel);
        connect(this, &QProgressDialog::canceled, this, [this] {
            // A second press or Esc finds the button disabled and changes nothing.
            if (!Cancel->isEnabled())
                return;
            Cancelled = true;
            Cancel->setEnabled(false);
            setLabelText(QStringLiteral("正在取消..."));
        });
    }
    // Esc arrives here. Instead of closing, it raises canceled only while a cancel button is
    // enabled.
    void reject() override
    {
        if (Cancel && Cancel->isEnabled())
            emit canceled();
    }

    QPushButton *Cancel = nullptr;
    // Atomic because the window thread writes it and the worker thread reads it through
    // TDialogJob::Cancelled.
    std::atomic<bool> Cancelled{false};

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        reject();
    }
};

// The work's side of the dialog: every call comes from the worker thread and reaches
// the dialog queued.
class TDialogJob : public TJob {
public:
    explicit TDialogJob(TWorkDialog &dialog) : m_dialog(dialog) {}

    void Progress(const QString &text, qint64 done, qint64 total) override
    {
        // The bar counts in thousandths: totals beyond an int (rows, pages) still fit.
        const int permille = total > 0 ? int(std::clamp<qint64>(done * 1000 / total, 0, 1000)) : 0;
        const int range = total > 0 ? 1000 : 0;
        TWorkDialog *d = &m_dialog;
        QMetaObject::invokeMethod(
            d,
            [d, text, permille, range] {
                // Once cancel is asked, the cancelling text stays instead of the work's label.
                if (!d->Cancelled)
                    d->setLabelText(text);
                d->setRange(0, range);
                d->setValue(permille);
            },
            Qt::QueuedConnection);
    }
    bool Cancelled() const override { return m_dialog.Cancelled; }
    void SetCancellable(bool cancellable) override
    {
        TWorkDialog *d = &m_dialog;
        QMetaObject::invokeMethod(
            d,
            [d, cancellable] {
                if (d->Cancel)
                    d->Cancel->setEnabled(cancellable && !d->Cancelled);
            },
            Qt::QueuedConnection);
    }

private:
    // Run keeps the dialog and this job on its stack and does not return before the thread has
    // ended.
    TWorkDialog &m_dialog;
};

void Run(QWidget *parent, const QString &title, const QString &connectionString, bool cancellable, const DbJob &work)
{
    TWorkDialog dialog(parent, cancellable);
    dialog.setWindowTitle(title);
    dialog.setLabelText(title);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setRange(0, 0);
    dialog.setMinimumDuration(300);
    dialog.setMinimumWidth(360);

    TDialogJob job(dialog);
    std::exception_ptr error;
    // The lambda captures locals by reference; they stay valid because Run waits for the thread
    // before returning.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            // The session is opened inside the thread, so it belongs to that thread alone.
            TDatabase db;
            db.Open(connectionString);
            work(db, job);
        } catch (...) {
            error = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Connected before start so the finished signal cannot be missed; it reaches the loop queued,
    // on the window thread.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    // Keeps the window thread handling events, so the dialog paints and takes input while the
    // modality blocks other windows.
    loop.exec();
    // The QThread must have ended before the unique_ptr destroys it.
    thread->wait();
    // The exception is rethrown on the caller's thread, so a failure looks to the caller like one
    // from a direct call.
    if (error)
        std::rethrow_exception(error);
}
} // namespace

void RunDbWork(QWidget *parent, const QString &title, const QString &connectionString, const DbWork &work)
{
    Run(parent, title, connectionString, false, [&work](TDatabase &db, TJob &job) {
        // The int counts widen to qint64 for the job.
        work(db, [&job](const QString &text, int done, int total) { job.Progress(text, done, total); });
    });
}

void RunDbJob(QWidget *parent, const QString &title, const QString &connectionString, const DbJob &work)
{
    Run(parent, title, connectionString, true, work);
}
