#pragma once
// The record of the calls that pages make on one stand-in host interface,
// as texts such as "AddLayerCtrl(1203)", in calling order. Thread-safe.
//
// Calls made many times per reaction (a control attached or detached) are
// kept as their name and one argument and made into text only when the log
// is read, so a page that attaches dozens of controls builds no strings.

#include <mutex>
#include <string>
#include <vector>

namespace hvr::host {

class HostCallLog {
public:
    void Add(std::string call)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(Entry{std::move(call), nullptr, nullptr, 0});
    }
    // "name(number)"; name stays valid for the log's life (a literal).
    void Add(const char* name, long long number)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(Entry{std::string(), name, nullptr, number});
    }
    // "name(word)"; name and word stay valid for the log's life (literals).
    void Add(const char* name, const char* word)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(Entry{std::string(), name, word, 0});
    }
    std::vector<std::string> All() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> calls;
        calls.reserve(m_calls.size());
        for (const Entry& entry : m_calls)
            calls.push_back(entry.Text());
        return calls;
    }
    // "" when none.
    std::string Last() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls.empty() ? std::string() : m_calls.back().Text();
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.clear();
    }

private:
    struct Entry {
        std::string text;         // the whole call, when name is null
        const char* name;         // else the call's name
        const char* word;         // and its argument: this word, or
        long long number;         // this number when word is null

        std::string Text() const
        {
            if (!name)
                return text;
            return std::string(name) + "(" + (word ? std::string(word) : std::to_string(number)) + ")";
        }
    };

    mutable std::mutex m_mutex;
    std::vector<Entry> m_calls;
};

} // namespace hvr::host
