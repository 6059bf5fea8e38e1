/*
 * Both constructors build a UTF-8 message around the offending text or file name, which what()
 * later returns.
 */
#include "platform/Errors.h"

namespace kv::platform {

ConversionError::ConversionError(const QString& text)
    : std::runtime_error(("'" + text + "' is not a valid number").toStdString())
{
}

FileReadError::FileReadError(const QString& fileName)
    : std::runtime_error(("Cannot read file " + fileName).toStdString())
{
}

}  // namespace kv::platform
