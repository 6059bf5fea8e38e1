#pragma once

#include "base/KVGlobals.h"
#include "base/MenuState.h"
#include "platform/ProductPaths.h"

class Prompter;
class Windows;
class PageOperations;
class Desktop;
class CredentialStore;

// Each subsystem owns the struct of its fields; the context only refers to them, so this
// layer needs none of their definitions. Code that reads a subsystem's fields includes
// that subsystem's header (page/Page.h, publish/PublishSettings.h, ...).
struct Page;
struct PageView;
struct PageCommandState;
struct PageLifecycle;
struct WebSettings;
struct PublishSettings;
struct ProjectSettings;
struct FamilyData;
struct ShellState;
struct RenderState;

// The subsystems' own state, gathered by whoever owns it (the application, or a test).
struct SubsystemStates
{
    Page& page;
    PageView& view;
    PageCommandState& command;
    PageLifecycle& lifecycle;
    WebSettings& web;
    PublishSettings& publish;
    ProjectSettings& projects;
    FamilyData& family;
    ShellState& shell;
    RenderState& render;
};

// The one object handed to operations that touch several subsystems: the platform
// services, the windows and the upward operations that lower layers reach through it, the
// folders computed at start-up, the user's settings, the menu state and each subsystem's
// state. A test builds its own over a temporary folder.
struct AppContext
{
    AppContext(Prompter& prompter, Desktop& desktop, CredentialStore& credentials,
               Windows& windows, PageOperations& operations, ProductPaths paths,
               const SubsystemStates& states);
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    Prompter& prompter;
    Desktop& desktop;
    CredentialStore& credentials;
    Windows& windows;
    PageOperations& operations;
    ProductPaths paths;

    KVGlobals settings;
    MenuState menus;

    // The page (what its file holds), its view, the command in progress and the page's
    // life, each its own struct of the page subsystem.
    Page& page;
    PageView& view;
    PageCommandState& command;
    PageLifecycle& lifecycle;
    WebSettings& web;
    PublishSettings& publish;
    ProjectSettings& projects;
    FamilyData& family;
    ShellState& shell;
    RenderState& render;
};
