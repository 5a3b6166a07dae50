#include "ui/DbWork.h"
#include "data/Database.h"
#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <algorithm>
#include <exception>
#include <memory>

namespace {
// Stays until the work ends: neither Esc nor the title bar's close button hide it.
class TWorkDialog : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;
    void reject() override {}

protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};
} // namespace

void RunDbWork(QWidget *parent, const QString &title, const QString &connectionString, const DbWork &work)
{
    TWorkDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(title);
    dialog.setCancelButton(nullptr);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setRange(0, 0);
    dialog.setMinimumDuration(300);
    dialog.setMinimumWidth(360);

    std::exception_ptr error;
    const DbWorkProgress progress = [&dialog](const QString &text, int done, int total) {
        QMetaObject::invokeMethod(
            &dialog,
            [&dialog, text, done, total] {
                dialog.setLabelText(text);
                dialog.setRange(0, std::max(total, 0));
                dialog.setValue(total > 0 ? std::clamp(done, 0, total) : 0);
            },
            Qt::QueuedConnection);
    };
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            TDatabase db;
            db.Open(connectionString);
            work(db, progress);
        } catch (...) {
            error = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    if (error)
        std::rethrow_exception(error);
}
