#pragma once
// The live components of the kinds that the engine's subsystems walk every frame (mesh renderers,
// canvases, cameras, lights), one list per kind in the order their objects were created. The world
// adds a component when it goes live and removes it when it leaves, so a frame finds what it
// draws without searching the scene or casting. A kind takes part by naming itself in
// Component::registryKind().

#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

class Component;

class ComponentRegistry {
public:
    struct Entry {
        std::uint64_t order = 0;  // creation serial of the component's object
        Component* component = nullptr;
    };

    // The live components of one kind, seen as that kind.
    template <typename T>
    class View {
    public:
        class iterator {
        public:
            explicit iterator(const Entry* at) : m_at(at) {}
            T* operator*() const { return static_cast<T*>(m_at->component); }
            iterator& operator++()
            {
                ++m_at;
                return *this;
            }
            bool operator==(const iterator& o) const { return m_at == o.m_at; }

        private:
            const Entry* m_at;
        };

        explicit View(const std::vector<Entry>* entries) : m_entries(entries) {}
        iterator begin() const { return iterator(m_entries ? m_entries->data() : nullptr); }
        iterator end() const { return iterator(m_entries ? m_entries->data() + m_entries->size() : nullptr); }
        std::size_t size() const { return m_entries ? m_entries->size() : 0; }
        bool empty() const { return size() == 0; }

    private:
        const std::vector<Entry>* m_entries;
    };

    // Entries of one kind stay sorted by `order`; a component added twice is kept once.
    void Add(std::type_index kind, Component* component, std::uint64_t order);
    void Remove(std::type_index kind, Component* component, std::uint64_t order);

    template <typename T>
    View<T> Of() const
    {
        const auto it = m_lists.find(std::type_index(typeid(T)));
        return View<T>(it != m_lists.end() ? &it->second : nullptr);
    }

private:
    std::unordered_map<std::type_index, std::vector<Entry>> m_lists;
};
