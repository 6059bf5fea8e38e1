#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace kv::base {

// An event that its source announces without knowing who listens: listeners are called in
// the order they connected, and none listening is fine (a test of the source alone).
template <class... Args>
class Notification
{
public:
    using Listener = std::function<void(Args...)>;

    // Adds a listener; the number returned disconnects it.
    int connect(Listener listener)
    {
        mListeners.push_back({++mLastId, std::move(listener)});
        return mLastId;
    }
    void disconnect(int id)
    {
        std::erase_if(mListeners, [id](const Entry& e) { return e.id == id; });
    }
    void disconnectAll() { mListeners.clear(); }

    void notify(Args... args) const
    {
        // A listener may connect or disconnect while it is called.
        const std::vector<Entry> listeners = mListeners;
        for (const Entry& e : listeners)
            e.listener(args...);
    }

private:
    struct Entry
    {
        int id;
        Listener listener;
    };
    std::vector<Entry> mListeners;
    int mLastId = 0;
};

}  // namespace kv::base
