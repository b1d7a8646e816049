/*
 * Takes a folder's write bits and the thread's overriding capabilities in the constructor and puts
 * both back in the destructor. The ready flag is set only once both changes are made, so the
 * destructor restores both or touches nothing.
 */
#include "platform/testing/ReadOnlyFolder.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace hvr::testing {

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
// The powers that let a thread write where the permissions say no.
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

struct Capabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

bool Read(Capabilities& caps)
{
    return syscall(SYS_capget, &caps.header, caps.data) == 0;
}

bool Write(Capabilities& caps)
{
    return syscall(SYS_capset, &caps.header, caps.data) == 0;
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(std::string linuxFolder) : m_folder(std::move(linuxFolder))
{
    struct stat st {};
    Capabilities caps;
    if (stat(m_folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !Read(caps))
        return;
    m_savedMode = st.st_mode & 07777;
    m_savedEffective = caps.data[0].effective;
    // Only the effective set shrinks. The permitted set is left alone, which is what allows the
    // destructor to raise these capabilities again.
    caps.data[0].effective &= ~kOverrides;
    if (!Write(caps))
        return;
    // Mode 0755 becomes 0555. If this fails, the capabilities already dropped are given back here,
    // because the destructor will skip them.
    if (chmod(m_folder.c_str(), m_savedMode & ~kWriteBits) != 0) {
        caps.data[0].effective = m_savedEffective;
        Write(caps);
        return;
    }
    m_ready = true;
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (!m_ready)
        return;
    Capabilities caps;
    if (Read(caps)) {
        caps.data[0].effective = m_savedEffective;
        Write(caps);
    }
    chmod(m_folder.c_str(), m_savedMode);
}

} // namespace hvr::testing
