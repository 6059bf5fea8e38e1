#pragma once

namespace kv::platform {
class CredentialStore;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::publish {

struct PublishSettings;

// "ftpinfo.txt" holds the own-server settings, one "KEY=value" line each, read by line
// position: HOST, USER, PW, DOMAIN, SUBDOMAIN, USERFOLDER, AUDIOFOLDER, PROJECTFOLDER,
// DEFAULTFOLDER, KVUSERNAME and an optional KVPASSWORD. The two passwords live in the
// credential store under these keys; the file's password lines stay empty, except
// "KVPASSWORD=notsaved", which says that no program-user password is kept.
inline constexpr const char* kFtpPasswordKey = "ftpPassword";
inline constexpr const char* kProgramUserPasswordKey = "programUserPassword";
inline constexpr const char* kPasswordNotSaved = "notsaved";

// Fills the eleven FTP settings from the program data folder's file and the store. A
// missing file empties them all. A password line that still holds a value (files of older
// versions) gives that password and moves it into the credential store; once the store
// keeps it for good, the line is emptied in the file.
// An empty password line gives the stored password, for a non-empty account only.
// Folder names that could not be one folder on the server (a "/", "..", a control
// character, ...) are read as empty.
void ReadFTPInfo(PublishSettings& s, platform::CredentialStore& store, const platform::ProductPaths& paths);

// What a save of the login settings kept.
enum class LoginInfoKept {
    Everything,      // the file and the passwords in the keyring
    ForThisSession,  // the file; the passwords only until the program closes, which the
                     // credential store itself has told the user: callers say nothing more
    No,              // the file could not be written, or the keyring refused a password:
                     // callers say `kLoginInfoNotKeptMessage`
};

// Writes the settings file whole (eleven lines, both password lines without a password)
// and keeps the FTP password, and the program-user password when `savePassword`, in the
// credential store; without `savePassword`, or when the store cannot keep it beyond this
// run, the stored program-user password is not counted on: the last line reads
// "KVPASSWORD=notsaved", so the next start asks for it instead of finding none.
LoginInfoKept WriteFTPLoginInfo(PublishSettings& s, platform::CredentialStore& store,
                                const platform::ProductPaths& paths, bool savePassword);

inline constexpr const char* kLoginInfoNotKeptMessage =
    "The server settings could not be saved completely: the keyring did not keep the "
    "passwords, so they will be asked for again after Kolvane Pro closes.";

}  // namespace kv::publish
