#pragma once

#include <QString>

#include <stdexcept>

namespace kv::platform {

// The program's own exceptions. Only the procedures whose behaviour is to raise use them
// (the strict conversions and the readers of picture headers); they are caught at the
// boundary of the command that called them. Everything else reports through its return
// value (see docs/ARCHITECTURE.md, "Errors").

// Raised by the conversions that let a bad text reach their caller.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString& text);
};

// Raised when a file cannot be opened or read.
class FileReadError : public std::runtime_error
{
public:
    explicit FileReadError(const QString& fileName);
};

}  // namespace kv::platform
