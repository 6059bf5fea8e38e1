#pragma once

#include "base/KVGlobals.h"
#include "base/MenuState.h"
#include "platform/ProductPaths.h"
#include "pixels/Bitmap.h"

#include <QRgb>
#include <QSize>
#include <QString>

#include <functional>

class Prompter;
class Desktop;
class CredentialStore;
struct AppContext;
struct TCollageGraphic;

// Each subsystem owns the struct of its fields; the context only refers to them, so this
// layer needs none of their definitions. Code that reads a subsystem's fields includes
// that subsystem's header (page/PageDocument.h, publish/PublishSettings.h, ...).
struct PageDocument;
struct WebSettings;
struct PublishSettings;
struct ProjectSettings;
struct FamilyData;
struct ShellState;
struct RenderState;

// What lower layers ask of the operations of higher ones (start-up, close and the menus
// call them without knowing where they live). The shell installs the real operations
// (InstallDefaultServices); a test replaces one to watch or to fake it. An empty entry
// does nothing.
struct NeighbourServices
{
    // What the live selection needs drawn by the rendering layer: text box i drawn at a
    // size (RenderTextBox), the mask sign on a picture (DrawMaskMarker), a picture
    // object's caption bands (AddCaptionsToImage); and the colour the picker took, handed
    // to the colour panel's target (PickedColorRectClick).
    std::function<Bitmap(AppContext&, int, QSize)> renderTextBox;
    std::function<void(AppContext&, Bitmap&)> drawMaskMarker;
    std::function<void(AppContext&, Bitmap&, const TCollageGraphic&)> addCaptionsToImage;
    std::function<void(AppContext&, QRgb)> applyPickedColor;
    // Merges the multi-selection into one new object on top and selects it; mode 1 hides
    // the merged objects, mode 0 deletes them (MergeSelectedObjects). Returns its index,
    // 0 when nothing was merged.
    std::function<int(AppContext&, int mode)> mergeSelectedObjects;
    // The page flattened with its masks cutting into a new page of one locked picture,
    // the holders put back ("Apply Cutouts", ComputePNG); false when nothing changed.
    std::function<bool(AppContext&)> computePNG;
    // The page composed at full resolution made its background and every object deleted
    // ("Flatten All"); false when the background could not be written.
    std::function<bool(AppContext&)> flattenPage;
    // The selected object burnt into the background and removed ("Merge to BG").
    std::function<void(AppContext&)> mergeSelectedIntoBackground;
    // The page reset before another page replaces it: objects, page settings and the
    // working folder (ResetPage).
    std::function<void(AppContext&)> resetPage;
    // The visible objects composed at page resolution on a transparent ground, for the
    // layer strip's merge (ApplyGraphics with doVisibleMerge); empty when not composed.
    std::function<Bitmap(AppContext&)> composeVisibleLayers;
    // Writes the open page to a page file at the given path; reports its own failures
    // and returns whether the file was written.
    std::function<bool(AppContext&, const QString&)> savePageFile;
    // Commits the live selection into its record.
    std::function<void(AppContext&)> registerSelectedGraphic;
    // Checks the program user against the server; sets the log-in flags of the settings.
    std::function<void(AppContext&)> verifyServerUserLogin;
    // Composes the page again from the object records (the compositor's entry,
    // ApplyGraphics); the page layer calls it after every change to the page.
    std::function<void(AppContext&)> applyGraphics;
    // Removes what a link of the object at the given index keeps in the working folder
    // (its link file and popup-text file) and, for a drop-down menu link, resets the
    // page's menu settings; called first when an object leaves the page.
    std::function<void(AppContext&, int)> clearObjectLinkFiles;
    // Shows the web-server settings window, filled from the settings, without blocking.
    std::function<void(AppContext&)> showWebServerSettings;
    // Shows the server log-in window modally (empty fields when asked); true on a log-in.
    std::function<bool(AppContext&, bool clearFields)> showServerLogin;
    // Opens the colour panel preset to a colour (the window installs it); the caller has
    // set its target first.
    std::function<void(AppContext&, QRgb)> showColorPanel;
    // The custom page size dialog in pixels; an empty size when it was cancelled.
    std::function<QSize(AppContext&)> askCustomPageSize;
    // The recent pages dialog; the chosen page's path, "" when none was chosen.
    std::function<QString(AppContext&)> chooseRecentPage;
    // The JPEG size dialog of the "User Defined" export; an empty size when cancelled.
    std::function<QSize(AppContext&)> askJpegSize;
    // Opens the family database window (installed by the window layer).
    std::function<void(AppContext&)> showFamilyDatabase;
    // The image adjustment panel for the selected picture, modal (installed by the window
    // layer).
    std::function<void(AppContext&)> showImageAdjust;
    // The about window, modal; and the popup help window showing one topic of the help
    // file beside the asking window (both installed by the window layer).
    std::function<void(AppContext&)> showAboutWindow;
    std::function<void(AppContext&, const QString& topic)> showPopupHelp;
    // The preferred fonts manager, not modal (the [Action] row "Font Manager").
    std::function<void(AppContext&)> showFontManager;
    // The favourite folders dialog, modal; the folder chosen, "" when none was.
    std::function<QString(AppContext&)> chooseFavoriteFolder;
    // The line thickness dialog, modal; the thickness chosen (0 when cancelled).
    std::function<int(AppContext&)> askLineThickness;
    // The cut-out panel over the selected picture or colour panel, modal (installed by the
    // window layer).
    std::function<void(AppContext&)> showCutoutPanel;
    // The custom page size dialog for "Resize Page" (its OK records the new print size and
    // rescales the text boxes); an empty size when it was cancelled.
    std::function<QSize(AppContext&)> askResizePageSize;
    // The image size dialog of "Save Selected Image", modal, opened with the selected
    // picture's size; its OK writes the picture.
    std::function<void(AppContext&, QSize pictureSize)> showSaveImageSize;
    // Gives the new media button at the index the link its picture's file name stands for
    // (SetMediaButtonLink).
    std::function<void(AppContext&, int, const QString& fileName)> setMediaButtonLink;
};

// The subsystems' own state, gathered by whoever owns it (the application, or a test).
struct SubsystemStates
{
    PageDocument& page;
    WebSettings& web;
    PublishSettings& publish;
    ProjectSettings& projects;
    FamilyData& family;
    ShellState& shell;
    RenderState& render;
};

// The one object handed to operations that touch several subsystems: the platform
// services, the folders computed at start-up, the user's settings, the menu state and
// each subsystem's state. A test builds its own over a temporary folder.
struct AppContext
{
    AppContext(Prompter& prompter, Desktop& desktop, CredentialStore& credentials,
               ProductPaths paths, const SubsystemStates& states);
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    Prompter& prompter;
    Desktop& desktop;
    CredentialStore& credentials;
    ProductPaths paths;

    KVGlobals settings;
    MenuState menus;

    PageDocument& page;
    WebSettings& web;
    PublishSettings& publish;
    ProjectSettings& projects;
    FamilyData& family;
    ShellState& shell;
    RenderState& render;

    NeighbourServices services;
};
