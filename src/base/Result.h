#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace kv::base {

// The outcome of an operation that can fail for a reason the user must read: a value, or
// the message that says why there is none. Operations report through it (or through
// std::optional when the reason does not matter); only the conversions that the program
// expects to raise throw (platform/Errors.h).
template <class T>
class Result
{
public:
    Result(T value) : mValue(std::move(value)) {}
    static Result failure(QString message) { return Result(std::move(message), 0); }

    bool ok() const { return mValue.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return *mValue; }
    T& value() { return *mValue; }
    const T& operator*() const { return *mValue; }
    const T* operator->() const { return &*mValue; }
    // Empty when the operation succeeded.
    const QString& message() const { return mMessage; }

private:
    Result(QString message, int) : mMessage(std::move(message)) {}
    std::optional<T> mValue;
    QString mMessage;
};

// The outcome of an operation that gives nothing back but may fail with a message.
class Status
{
public:
    static Status success() { return Status(); }
    static Status failure(QString message) { return Status(std::move(message)); }

    bool ok() const { return mMessage.isEmpty(); }
    explicit operator bool() const { return ok(); }
    const QString& message() const { return mMessage; }

private:
    Status() = default;
    explicit Status(QString message)
        : mMessage(message.isEmpty() ? QStringLiteral("Failed") : std::move(message)) {}
    QString mMessage;
};

}  // namespace kv::base
