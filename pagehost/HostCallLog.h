#pragma once
// The record of the calls that pages make on one stand-in host interface,
// as texts such as "AddLayerCtrl(1203)", in calling order. Thread-safe.

#include <mutex>
#include <string>
#include <vector>

namespace hvr::host {

class HostCallLog {
public:
    void Add(std::string call)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    std::vector<std::string> All() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    // "" when none.
    std::string Last() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls.empty() ? std::string() : m_calls.back();
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

} // namespace hvr::host
