/*
 * Binds the context's references to services and subsystem states that somebody else owns, so all
 * of them must outlive it.
 */
#include "base/AppContext.h"

using namespace kv::platform;

namespace kv::base {

// Only the references inside `states` are copied, so that struct itself may be a temporary;
// settings, menus and formOpenFlags start from their own defaults.
AppContext::AppContext(Prompter& prompter_, Desktop& desktop_, CredentialStore& credentials_,
                       Windows& windows_, PageOperations& operations_, kv::web::ServerQueries& server_,
                       ProductPaths paths_, const SubsystemStates& states)
    : prompter(prompter_),
      desktop(desktop_),
      credentials(credentials_),
      windows(windows_),
      operations(operations_),
      server(server_),
      paths(std::move(paths_)),
      doc(states.doc),
      page(states.page),
      view(states.view),
      command(states.command),
      lifecycle(states.lifecycle),
      web(states.web),
      publish(states.publish),
      projects(states.projects),
      family(states.family),
      shell(states.shell),
      render(states.render)
{
}

}  // namespace kv::base
