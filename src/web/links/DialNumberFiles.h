#pragma once

#include <QString>

namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::web {

// The phone dialer and text message dialogs keep the number they were given in a file of
// the program's data folder: one line, the number as typed, ending in a line feed.
inline constexpr const char* kPhoneNumberFile = "phone.txt";
inline constexpr const char* kMessageNumberFile = "message.txt";

// Replaces `fileName` in the program's data folder whole with the number (written beside it
// and renamed over it, so a failed write leaves the old file). A number holding a line
// break keeps only its first line. False, with nothing changed, when it cannot be written.
bool SaveDialNumber(const QString& programDataDir, const QString& fileName, const QString& number);

// The same for a dialog's "Save": a failure is told to the user.
void SaveDialNumber(platform::Prompter& prompter, const platform::ProductPaths& paths, const QString& fileName,
                    const QString& number);

}  // namespace kv::web
