/*
 * Passwords are read, written and removed through keychain jobs, which runJob makes synchronous by
 * waiting in a nested event loop. The first job that times out or finds the keyring missing or
 * refusing sets mUnavailable, which is not cleared again, so later calls go straight to the
 * in-memory fallback. Secrets already in the keyring are not copied over: a read after the switch
 * finds just what was written since.
 */
#include "platform/CredentialStore.h"

#include "platform/Prompter.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace kv::platform {

QString SessionCredentialStore::read(const QString& key)
{
    auto it = mSecrets.find(key);
    return it == mSecrets.end() ? QString() : it->second;
}

bool SessionCredentialStore::write(const QString& key, const QString& secret)
{
    mSecrets[key] = secret;
    return false;  // kept for this session only
}

void SessionCredentialStore::remove(const QString& key)
{
    mSecrets.erase(key);
}

namespace {

// Runs a keychain job to its end. A keyring that does not answer within the time limit
// counts as unavailable, so start-up never hangs on it.
// `finished` tells whether the job answered at all.
bool runJob(QKeychain::Job& job, bool& finished)
{
    QEventLoop loop;
    finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    // With the loop as its context, a timer still pending when the job answers early goes away
    // with the loop.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // The callers keep the job on the stack and read its result after the loop ends, so it must
    // not delete itself.
    job.setAutoDelete(false);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished && job.error() == QKeychain::NoError;
}

bool keyringMissing(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::OtherError || error == QKeychain::AccessDenied ||
           error == QKeychain::AccessDeniedByUser;
}

}  // namespace

KeychainCredentialStore::KeychainCredentialStore(Prompter& prompter, QString service)
    : mPrompter(prompter), mService(std::move(service))
{
}

void KeychainCredentialStore::markUnavailable()
{
    if (mUnavailable)
        return;
    mUnavailable = true;
    mPrompter.message(QString::fromLatin1(kPasswordsNotKeptMessage));
}

QString KeychainCredentialStore::read(const QString& key)
{
    if (mUnavailable)
        return mFallback.read(key);
    QKeychain::ReadPasswordJob job(mService);
    job.setInsecureFallback(false);
    job.setKey(key);
    bool finished = false;
    if (runJob(job, finished))
        return job.textData();
    if (!finished || keyringMissing(job.error())) {
        markUnavailable();
        return mFallback.read(key);
    }
    return QString();  // EntryNotFound: nothing stored
}

bool KeychainCredentialStore::write(const QString& key, const QString& secret)
{
    if (!mUnavailable) {
        QKeychain::WritePasswordJob job(mService);
        job.setInsecureFallback(false);
        job.setKey(key);
        job.setTextData(secret);
        bool finished = false;
        if (runJob(job, finished))
            return true;
        // Any failure counts here, not just those in keyringMissing; the switch also makes later
        // reads look where the secret is now kept.
        markUnavailable();
    }
    mFallback.write(key, secret);
    return false;
}

void KeychainCredentialStore::remove(const QString& key)
{
    mFallback.remove(key);
    if (mUnavailable)
        return;
    QKeychain::DeletePasswordJob job(mService);
    job.setInsecureFallback(false);
    job.setKey(key);
    // Deleting a key that was not stored gives EntryNotFound, which keyringMissing does not list,
    // so the keyring stays in use.
    bool finished = false;
    if (!runJob(job, finished) && (!finished || keyringMissing(job.error())))
        markUnavailable();
}

}  // namespace kv::platform
