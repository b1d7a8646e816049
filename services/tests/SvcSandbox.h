#pragma once
// A fresh unit for one test: a temporary sandbox root whose program folder
// holds copies of every service library of the build, an empty registry and
// a clean service core. On destruction the root is removed (server libraries
// stay loaded until the process ends, as the runtime keeps them).

#include <string>

class SvcSandbox {
public:
    static constexpr const char16_t* kProgramFolder = u"\\PageHost\\";

    SvcSandbox();
    ~SvcSandbox();
    SvcSandbox(const SvcSandbox&) = delete;
    SvcSandbox& operator=(const SvcSandbox&) = delete;

    // False when the root could not be made or no library was copied.
    bool Ready() const { return m_ready; }
    // How many service libraries the program folder holds.
    size_t LibraryCount() const { return m_libraries; }

private:
    std::string m_root;
    size_t m_libraries = 0;
    bool m_ready = false;
};
