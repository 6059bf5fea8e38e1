#pragma once

#include <QString>

namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::publish {

struct PublishSettings;

// The FTP manager's album folders of a sharing site: folders in the account's web root.
// No control of the window starts either operation, and the manager never lists albums.
// Each logs in with the saved settings and out again; messages go through the prompter.

inline constexpr const char* kAlbumExistsMessage = "This Album already exists in your account";
inline constexpr const char* kAlbumsNotListedMessage = "You are currently not displaying your albums.";
inline constexpr const char* kDeleteAlbumQuestion =
    "This will completely delete this album from the server. Do you wish to do this?";
inline constexpr const char* kMyPagesAlbumMessage = "You may not delete the MyPages album";
inline constexpr const char* kNoAlbumSelectedMessage = "You must select an album to delete.";
inline constexpr const char* kAlbumConnectionLostMessage =
    "This action could not be completed because the connection to the server was lost.";
inline constexpr const char* kAlbumFailedMessage = "An error occurred while attempting this action.  Please try again.";

// Makes the album folder `name` (blanks around it dropped; one plain path segment) unless
// the web root already lists that name. Nothing for an empty name. True when made.
bool MakeAlbumFolder(const PublishSettings& s, platform::Prompter& prompter, const platform::ProductPaths& paths,
                     const QString& name);

// Deletes the album folder `album` with everything in it, after asking; only while albums
// are listed, never "MyPages". True when deleted.
bool DeleteAlbumFolder(const PublishSettings& s, platform::Prompter& prompter, const platform::ProductPaths& paths,
                       bool albumsListed,
                       const QString& album);

}  // namespace kv::publish
