#pragma once

#include <QString>

#include <optional>

namespace kv::page {

// The working folder of the open page (TempFiles, the document's `folder`): the one place that turns a file name
// into a path inside it. Only bare names are joined (base::IsBareName), so a name read
// from a page file or a link can never reach outside the folder.
class WorkingFolder
{
public:
    // `folder` with or without a trailing "/".
    explicit WorkingFolder(const QString& folder);

    // The folder, ending in "/".
    const QString& path() const { return mFolder; }

    static bool isBareName(const QString& name);
    // folder + name for a bare name; nothing for any other.
    std::optional<QString> filePath(const QString& name) const;
    // Creates the folder when it is missing; false when it cannot be made.
    bool ensureExists() const;

private:
    QString mFolder;
};

// The names of an object's files in the working folder.
QString ImgJpgFileName(int pictureSlot);         // imgJPG_<pictureSlot>.png: the full picture
QString LastJpgFileName(int pictureSlot);        // lastJPG_<pictureSlot>.png: the previous picture
QString SavedOriginalFileName(int pictureSlot);  // savedOriginal_<pictureSlot>.png
QString SmlJpgFileName(int pictureSlot);         // smlJPG_<pictureSlot>.png
QString SavedImgFileName(int savedImageID);   // savedImg_<savedImageID>.png: render cache
QString StoredImgFileName(int savedImageID);  // storedImg_<savedImageID>.png
// The scratch copy of the last picture turned into an object.
inline constexpr const char* kPasteImgFileName = "PasteImg.png";

}  // namespace kv::page
