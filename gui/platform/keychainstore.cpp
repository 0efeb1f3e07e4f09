/*
 * Implements SecretStore on QtKeychain jobs, running each job synchronously in a local event loop
 * with a time limit. Read and Write both go through RunJob, then map the job's error onto the
 * store's results. A timeout, or one of certain errors, sets unavailable_, after which every later
 * call returns at once without starting a job.
 */
#include "gui/platform/keychainstore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace {

// Runs a job to its end or the time limit; false when it did not finish in time (the job
// then deletes itself whenever it ends).
bool RunJob(QKeychain::Job* job, int timeoutMs)
{
    // Auto-delete is off so the job can still be read for its error after it finishes; it is
    // switched back on only when the wait is abandoned.
    job->setAutoDelete(false);
    // With the fallback off, a missing backend comes back as an error instead of the secret being
    // kept elsewhere unencrypted.
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // The job may already have finished during start(), in which case the loop is not entered.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        // The connection is removed so a late finish no longer reaches this function's locals; the
        // job then frees itself.
        QObject::disconnect(job, nullptr, &loop, nullptr);
        job->setAutoDelete(true);
    }
    return finished;
}

bool StoreMissing(QKeychain::Error e)
{
    // The errors that Read takes to mean the store itself cannot be used, as opposed to a missing
    // entry.
    return e == QKeychain::NoBackendAvailable || e == QKeychain::AccessDenied || e == QKeychain::AccessDeniedByUser
        || e == QKeychain::NotImplemented || e == QKeychain::OtherError || e == QKeychain::CouldNotDeleteEntry;
}

} // namespace

SecretStore::Result KeychainStore::Read(const QString& key, QString& value)
{
    if (unavailable_)
        return Result::Unavailable;
    auto* job = new QKeychain::ReadPasswordJob(service_);
    job->setKey(key);
    if (!RunJob(job, timeoutMs_)) {
        unavailable_ = true;
        return Result::Unavailable;
    }
    const QKeychain::Error e = job->error();
    Result r = Result::Found;
    if (e == QKeychain::NoError)
        value = job->textData();
    else if (e == QKeychain::EntryNotFound)
        r = Result::Missing;
    else {
        // Any listed error disables the store for later calls; other errors fail only this call.
        unavailable_ = StoreMissing(e);
        r = Result::Unavailable;
    }
    delete job;
    return r;
}

bool KeychainStore::Write(const QString& key, const QString& value)
{
    if (unavailable_)
        return false;
    QKeychain::Job* job = nullptr;
    // An empty value deletes the entry instead of storing an empty secret.
    if (value.isEmpty()) {
        auto* d = new QKeychain::DeletePasswordJob(service_);
        job = d;
    } else {
        auto* w = new QKeychain::WritePasswordJob(service_);
        w->setTextData(value);
        job = w;
    }
    job->setKey(key);
    if (!RunJob(job, timeoutMs_)) {
        unavailable_ = true;
        return false;
    }
    const QKeychain::Error e = job->error();
    delete job;
    // Deleting an entry that is not there is fine.
    if (e == QKeychain::NoError || (value.isEmpty() && e == QKeychain::EntryNotFound))
        return true;
    // Write disables the store only for a missing or unimplemented backend; access errors fail
    // just this call, unlike in Read.
    unavailable_ = e == QKeychain::NoBackendAvailable || e == QKeychain::NotImplemented;
    return false;
}
