#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace kv::platform {

// formOpenFlags: one flag per dialog window, raised while the window is shown (with the way
// to close it) and lowered when it closes or hides. CloseAllOpenForms closes every window
// whose flag is raised, so that no dialog keeps working on a page that is going.
class OpenForms
{
public:
    void setOpen(const QString& name, std::function<void()> close);
    void setClosed(const QString& name);
    bool isOpen(const QString& name) const { return mOpen.count(name) > 0; }
    // The raised flags, by window name.
    QStringList openNames() const;

private:
    friend void CloseAllOpenForms(OpenForms& forms);
    std::map<QString, std::function<void()>> mOpen;
};

// Closes every window whose flag is raised; each close lowers its flag.
void CloseAllOpenForms(OpenForms& forms);

}  // namespace kv::platform
