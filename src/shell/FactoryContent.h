#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace kv::platform {
struct ProductPaths;
class Prompter;
}  // namespace kv::platform

namespace kv::shell {

// The factory content ships beside the executable in the resources folder, one subfolder
// per library. At every start the nine loaders copy into the user's content folders each
// factory file that the user's folder lacks. A file the user already has is never
// replaced, whatever its content or date, so the user's own changes survive and a
// deleted factory file comes back at the next start.
//
// Each loader takes the user's folders, the prompter it reports through and its source
// folder (resources folder + subfolder, ending in "/"), returns how many files it copied,
// and reports its own failure: the first file that cannot be copied stops that loader,
// which shows its message in the platform message box. A missing source folder or source
// file is no failure. No loader creates a folder.

// Pattern loaders: every file of the source folder whose name ends in the lower-case
// extension (".JPG" is not ".jpg"), in name order.
int LoadTextures(const platform::ProductPaths& paths, platform::Prompter& prompter,
                 const QString& sourceFolder);  // ".jpg" into Textures
int LoadMasks(const platform::ProductPaths& paths, platform::Prompter& prompter,
              const QString& sourceFolder);  // ".jpg" into Masks
int LoadFrames(const platform::ProductPaths& paths, platform::Prompter& prompter,
               const QString& sourceFolder);  // ".jpg" into Frames
int LoadGrids(const platform::ProductPaths& paths, platform::Prompter& prompter,
              const QString& sourceFolder);  // ".jpg" into Grids
int LoadButtons(const platform::ProductPaths& paths, platform::Prompter& prompter,
                const QString& sourceFolder);  // ".jpg", then ".png"
int LoadMediaButtons(const platform::ProductPaths& paths, platform::Prompter& prompter,
                     const QString& sourceFolder);  // ".png" into MediaButtons
int LoadBookThemes(const platform::ProductPaths& paths, platform::Prompter& prompter,
                   const QString& sourceFolder);  // ".jpg" into BookThemes

// Fixed-list loaders: the files of kSlickFiles / kProgramDataFiles, in list order.
int LoadSlick(const platform::ProductPaths& paths, platform::Prompter& prompter, const QString& sourceFolder);
int LoadProgramData(const platform::ProductPaths& paths, platform::Prompter& prompter, const QString& sourceFolder);

// Runs the nine loaders in their start-up order, each from its subfolder of
// `paths.resourcesDir`. Returns each loader's name with the number of files it copied.
std::vector<std::pair<QString, int>> CopyFactoryContent(const platform::ProductPaths& paths,
                                                        platform::Prompter& prompter);

// The subfolders of the resources folder, in the order the loaders run.
inline constexpr const char* kFactorySubfolders[] = {
    "Textures/", "Masks/",        "Frames/",     "Grids/",      "Buttons/",
    "Slick/",    "MediaButtons/", "BookThemes/", "ProgramData/"};

// The slideshow script and style files; the source folder is "Slick", the user's folder
// "slick".
inline constexpr const char* kSlickFiles[] = {
    "ajax-loader.gif", "blank.gif",       "config.rb",     "jquery-3.3.1.min.js", "slick.css",
    "slick.min.js",    "slick-theme.css", "jquery.min.js", "LineTN.jpg",
    // The flip book's scripts and speed sheets and the phone redirect.
    "jquery-1.4.min.js", "css_page_flip.js", "css_page_flip_fast.css", "css_page_flip_medium.css",
    "css_page_flip_slow.css", "redirection-mobile.js"};

// Where a row of the program-data list goes in the user's folders.
enum class ProgramDataTarget { ProgramData, Buttons };

struct ProgramDataFile
{
    const char* name;
    ProgramDataTarget target;
};

// The support files of generated pages, family-tree pages and flip books, the help text
// and the template tutorial. Every row takes its source from "ProgramData".
inline constexpr ProgramDataFile kProgramDataFiles[] = {
    {"blank.gif", ProgramDataTarget::ProgramData},
    {"ClosePopupBtn.jpg", ProgramDataTarget::ProgramData},
    {"EventsInHistoryBtn.jpg", ProgramDataTarget::ProgramData},
    {"Back-KFT.png", ProgramDataTarget::ProgramData},
    {"Home-KFT.png", ProgramDataTarget::ProgramData},
    {"Menu-KFT.png", ProgramDataTarget::ProgramData},
    {"menu-KFT.txt", ProgramDataTarget::ProgramData},
    {"Back-KFT.png", ProgramDataTarget::Buttons},
    {"Home-KFT.png", ProgramDataTarget::Buttons},
    {"LineTN.jpg", ProgramDataTarget::ProgramData},
    {"FrontSpiralOverlay.png", ProgramDataTarget::ProgramData},
    {"LeftSpiralOverlay.png", ProgramDataTarget::ProgramData},
    {"RightSpiralOverlay.png", ProgramDataTarget::ProgramData},
    {"LeftFlatOverlay.png", ProgramDataTarget::ProgramData},
    {"RightFlatOverlay.png", ProgramDataTarget::ProgramData},
    {"LeftPageOverlay.png", ProgramDataTarget::ProgramData},
    {"RightPageOverlay.png", ProgramDataTarget::ProgramData},
    {"PageLinkingRules.txt", ProgramDataTarget::ProgramData},
    {"TemplateTutorial.txt", ProgramDataTarget::ProgramData},
    {"KVPLocalHelp.txt", ProgramDataTarget::ProgramData},
    // The family-tree link buttons and the flip-book page buttons, which the tree
    // builders and the book page writer read from the program-data folder.
    {"TreeLink-KFT.png", ProgramDataTarget::ProgramData},
    {"DescendantsLink-KFT.png", ProgramDataTarget::ProgramData},
    {"GraphicPageLink-KFT.png", ProgramDataTarget::ProgramData},
    {"Camera-KFT.png", ProgramDataTarget::ProgramData},
    {"BookAudioButton.png", ProgramDataTarget::ProgramData},
    {"BookCloseButton.png", ProgramDataTarget::ProgramData},
};

// The messages the loaders show when they fail.
namespace FactoryMessages {
inline constexpr const char* kTextures =
    "Error in LoadTextures routine.  To fix, right click Kolvane Pro icon from Start and Run as Administrator.";
inline constexpr const char* kMasks =
    "Error in LoadMasks routine.  To fix, right click Kolvane Pro icon from Start and Run as Administrator.";
inline constexpr const char* kFrames =
    "Error in LoadFrames routine.  To fix, right click Kolvane Pro icon from Start and Run as Administrator.";
inline constexpr const char* kGrids =
    "Error in LoadGrids routine.  To fix, right click Kolvane Pro icon from Start and Run as Administrator.";
inline constexpr const char* kButtons =
    "Error in LoadButtons routine.  To fix, right click Kolvane Pro icon from Start and Run as Administrator.";
inline constexpr const char* kSlick =
    "Error in LoadSlick routine.  To fix, right click Kolvane Pro icon from Start and Run as Administrator.";
inline constexpr const char* kMediaButtons =
    "Error in LoadMediaButtons routine.  To fix, right click Kolvane Pro icon from Start and Run as Administrator.";
inline constexpr const char* kBookThemes =
    "Error in Load Book Themes routine.  To fix, right click Kolvane Pro icon from Start and Run as Administrator.";
inline constexpr const char* kProgramData =
    "Error in LoadProgramData routine.  To fix, right click Kolvane Pro icon from Start and Run as Administrator.";
}  // namespace FactoryMessages

}  // namespace kv::shell
