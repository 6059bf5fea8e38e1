#pragma once

#include "base/KVGlobals.h"
#include "base/MenuState.h"
#include "platform/OpenForms.h"
#include "platform/ProductPaths.h"

namespace kv::platform {
class Prompter;
class Desktop;
class CredentialStore;
}  // namespace kv::platform

// Each subsystem owns the struct of its fields; the context only refers to them, so this
// layer needs none of their definitions. Code that reads a subsystem's fields includes
// that subsystem's header (page/Page.h, publish/PublishSettings.h, ...).
namespace kv::page {
struct PageDocument;
struct Page;
struct PageView;
struct PageCommandState;
struct PageLifecycle;
}  // namespace kv::page
namespace kv::web {
struct WebSettings;
class ServerQueries;
}  // namespace kv::web
namespace kv::publish {
struct PublishSettings;
}  // namespace kv::publish
namespace kv::projects {
struct ProjectSettings;
}  // namespace kv::projects
namespace kv::family {
struct FamilyData;
}  // namespace kv::family
namespace kv::shell {
struct ShellState;
}  // namespace kv::shell
namespace kv::render {
struct RenderState;
}  // namespace kv::render

namespace kv::base {

class Windows;
class PageOperations;

// The subsystems' own state, gathered by whoever owns it (the application, or a test).
struct SubsystemStates
{
    page::PageDocument& doc;
    page::Page& page;
    page::PageView& view;
    page::PageCommandState& command;
    page::PageLifecycle& lifecycle;
    web::WebSettings& web;
    publish::PublishSettings& publish;
    projects::ProjectSettings& projects;
    family::FamilyData& family;
    shell::ShellState& shell;
    render::RenderState& render;
};

// The one object handed to operations that touch several subsystems: the platform
// services, the windows, the server queries and the upward operations that lower layers reach through it, the
// folders computed at start-up, the user's settings, the menu state and each subsystem's
// state. A test builds its own over a temporary folder.
struct AppContext
{
    AppContext(platform::Prompter& prompter, platform::Desktop& desktop, platform::CredentialStore& credentials,
               Windows& windows, PageOperations& operations, web::ServerQueries& server,
               platform::ProductPaths paths, const SubsystemStates& states);
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    platform::Prompter& prompter;
    platform::Desktop& desktop;
    platform::CredentialStore& credentials;
    Windows& windows;
    PageOperations& operations;
    // What the web pages ask of the user's server (answered by the publishing layer).
    web::ServerQueries& server;
    platform::ProductPaths paths;

    KVGlobals settings;
    MenuState menus;
    // The dialog windows now shown (formOpenFlags); a page change closes them all.
    platform::OpenForms formOpenFlags;

    // The open page's document (page/PageDocument.h): the page, its view, the command in
    // progress, the page's life, its working folder and its notifications. The four
    // references below are its parts, for the code that has not yet been given the
    // document itself.
    page::PageDocument& doc;
    page::Page& page;
    page::PageView& view;
    page::PageCommandState& command;
    page::PageLifecycle& lifecycle;
    web::WebSettings& web;
    publish::PublishSettings& publish;
    projects::ProjectSettings& projects;
    family::FamilyData& family;
    shell::ShellState& shell;
    render::RenderState& render;
};

}  // namespace kv::base
