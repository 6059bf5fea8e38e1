#pragma once

#include <QString>

#include <map>
#include <memory>

namespace kv::platform {

class Prompter;

// Keeps the passwords of the own-server settings. The system keyring (Secret Service,
// through QtKeychain, with its plain-text fallback off) is used when it answers; where it
// does not, passwords are kept for the running session only.
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;
    // The stored secret, or an empty string when none is stored.
    virtual QString read(const QString& key) = 0;
    // Returns false when the secret could not be kept beyond this session.
    virtual bool write(const QString& key, const QString& secret) = 0;
    virtual void remove(const QString& key) = 0;
    // False when secrets last only as long as the program runs.
    virtual bool persistent() const = 0;
};

// Secrets for the running session only.
class SessionCredentialStore : public CredentialStore
{
public:
    QString read(const QString& key) override;
    bool write(const QString& key, const QString& secret) override;
    void remove(const QString& key) override;
    bool persistent() const override { return false; }

private:
    std::map<QString, QString> mSecrets;
};

// The system keyring through QtKeychain; falls back to a session store when no keyring
// service answers, and says so once, the first time (kPasswordsNotKeptMessage through the
// prompter).
class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(Prompter& prompter,
                                     QString service = QStringLiteral("KolvanePro"));
    QString read(const QString& key) override;
    bool write(const QString& key, const QString& secret) override;
    void remove(const QString& key) override;
    bool persistent() const override { return !mUnavailable; }

private:
    void markUnavailable();
    Prompter& mPrompter;
    QString mService;
    bool mUnavailable = false;
    SessionCredentialStore mFallback;
};

// The message shown once when passwords cannot be kept.
inline const char* kPasswordsNotKeptMessage =
    "Passwords cannot be kept on this computer because no keyring service answers.  They "
    "will be remembered until Kolvane Pro closes.";

}  // namespace kv::platform
