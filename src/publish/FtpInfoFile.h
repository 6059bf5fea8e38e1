#pragma once

struct AppContext;

// "ftpinfo.txt" holds the own-server settings, one "KEY=value" line each, read by line
// position: HOST, USER, PW, DOMAIN, SUBDOMAIN, USERFOLDER, AUDIOFOLDER, PROJECTFOLDER,
// DEFAULTFOLDER, KVUSERNAME and an optional KVPASSWORD. The two passwords live in the
// credential store under these keys; the file's password lines stay empty, except
// "KVPASSWORD=notsaved", which says that no program-user password is kept.
inline constexpr const char* kFtpPasswordKey = "ftpPassword";
inline constexpr const char* kProgramUserPasswordKey = "programUserPassword";
inline constexpr const char* kPasswordNotSaved = "notsaved";

// Fills the eleven FTP settings. A missing file empties them all. A password line that
// still holds a value (files of older versions) gives that password and moves it into the
// credential store; once the store keeps it for good, the line is emptied in the file.
// An empty password line gives the stored password, for a non-empty account only.
void ReadFTPInfo(AppContext& app);

// Writes the settings file whole (eleven lines, both password lines without a password)
// and keeps the FTP password, and the program-user password when `savePassword`, in the
// credential store; without `savePassword` the stored program-user password is removed and
// the last line reads "KVPASSWORD=notsaved". False when the file could not be written.
// Whether the store keeps secrets beyond this run is the store's own report.
bool WriteFTPLoginInfo(AppContext& app, bool savePassword);
