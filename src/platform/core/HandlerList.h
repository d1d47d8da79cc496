#pragma once
// A list of callbacks that may be added and removed while it is delivering: a handler removed
// during delivery is not called again (and is destroyed only once delivery is over); a handler
// added during delivery is called from the next delivery on.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tovos::platform {

// Identifies one registered handler; 0 is never handed out.
using HandlerId = std::uint64_t;

template <class... Args>
class HandlerList {
  public:
    using Handler = std::function<void(Args...)>;

    HandlerId add(Handler handler) {
        const HandlerId id = ++m_lastId;
        Entry entry{id, std::move(handler), false};
        if (m_depth > 0) {
            m_added.push_back(std::move(entry));
        } else {
            m_entries.push_back(std::move(entry));
        }
        return id;
    }

    // Returns false when no live handler has that id.
    bool remove(HandlerId id) {
        for (std::vector<Entry>* list : {&m_entries, &m_added}) {
            for (Entry& entry : *list) {
                if (entry.id == id && !entry.removed) {
                    entry.removed = true;
                    m_hasRemoved = true;
                    compactIfIdle();
                    return true;
                }
            }
        }
        return false;
    }

    void clear() {
        for (std::vector<Entry>* list : {&m_entries, &m_added}) {
            for (Entry& entry : *list) {
                entry.removed = true;
            }
        }
        m_hasRemoved = true;
        compactIfIdle();
    }

    // Calls every live handler in the order they were added. Handlers may re-enter.
    void notify(Args... args) {
        ++m_depth;
        // Index loop: entries are only appended or flagged while delivering, never moved.
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!m_entries[i].removed) {
                m_entries[i].handler(args...);
            }
        }
        --m_depth;
        compactIfIdle();
    }

    std::size_t size() const {
        std::size_t live = 0;
        for (const std::vector<Entry>* list : {&m_entries, &m_added}) {
            for (const Entry& entry : *list) {
                live += entry.removed ? 0 : 1;
            }
        }
        return live;
    }
    bool empty() const { return size() == 0; }

  private:
    struct Entry {
        HandlerId id;
        Handler handler;
        bool removed;
    };

    void compactIfIdle() {
        if (m_depth > 0) {
            return;
        }
        if (!m_added.empty()) {
            for (Entry& entry : m_added) {
                m_entries.push_back(std::move(entry));
            }
            m_added.clear();
        }
        if (m_hasRemoved) {
            std::erase_if(m_entries, [](const Entry& entry) { return entry.removed; });
            m_hasRemoved = false;
        }
    }

    std::vector<Entry> m_entries;
    std::vector<Entry> m_added;  // added while delivering; joins m_entries afterwards
    HandlerId m_lastId = 0;
    int m_depth = 0;
    bool m_hasRemoved = false;
};

}  // namespace tovos::platform
