#pragma once
// A list of listeners called in the order they were added. Listeners may add or remove listeners
// (themselves included) while the event is being raised; a listener added during a raise is first
// called on the next raise.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token AddListener(Listener listener)
    {
        const Token token = ++m_nextToken;
        m_listeners.push_back({token, std::move(listener)});
        return token;
    }

    void RemoveListener(Token token)
    {
        for (Entry& e : m_listeners)
            if (e.token == token)
                e.token = 0;
        Compact();
    }

    void RemoveAllListeners()
    {
        for (Entry& e : m_listeners)
            e.token = 0;
        Compact();
    }

    int listenerCount() const
    {
        int n = 0;
        for (const Entry& e : m_listeners)
            n += e.token != 0 ? 1 : 0;
        return n;
    }

    void Invoke(Args... args)
    {
        ++m_raiseDepth;
        const std::size_t count = m_listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_listeners[i].token == 0)
                continue;
            // Copy: the listener may remove itself and so destroy the stored function.
            Listener call = m_listeners[i].listener;
            call(args...);
        }
        --m_raiseDepth;
        Compact();
    }

private:
    struct Entry {
        Token token;
        Listener listener;
    };

    void Compact()
    {
        if (m_raiseDepth > 0)
            return;
        std::erase_if(m_listeners, [](const Entry& e) { return e.token == 0; });
    }

    std::vector<Entry> m_listeners;
    Token m_nextToken = 0;
    int m_raiseDepth = 0;
};
