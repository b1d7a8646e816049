/*
 * Decides from the bytes of an ELF file whether it defines all the named functions. Defines checks
 * the header, loads the section table, finds the dynamic symbol section and the string table
 * linked to it, and ticks off the names it meets. All reads go through ElfFile, which refuses a
 * range outside the file, so a damaged offset or size ends in Unreadable.
 */
#include "pagehost/program/LibraryExports.h"

#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hvr::hostprog {
namespace {

// A file read by ranges, every range checked against the file's size.
class ElfFile {
public:
    explicit ElfFile(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        // The size stays 0 unless the path opens as a regular file, so that a read of even one
        // byte from a folder or device is refused.
        struct stat st {};
        if (m_fd >= 0 && fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode))
            m_size = static_cast<unsigned long long>(st.st_size);
    }
    ~ElfFile()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    ElfFile(const ElfFile&) = delete;
    ElfFile& operator=(const ElfFile&) = delete;

    bool Read(unsigned long long offset, unsigned long long size, void* into) const
    {
        // Compared by subtraction because offset + size could wrap around. In a file of 100 bytes,
        // offset 60 allows a size of up to 40.
        if (m_fd < 0 || offset > m_size || size > m_size - offset)
            return false;
        return pread(m_fd, into, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
    }
    bool Read(unsigned long long offset, unsigned long long size, std::string& into) const
    {
        if (m_fd < 0 || offset > m_size || size > m_size - offset)
            return false;
        // Resized only after the range check, so that a wild size in the file can't cause a huge
        // allocation.
        into.resize(size);
        return Read(offset, size, into.data());
    }

private:
    int m_fd;
    unsigned long long m_size = 0;
};

constexpr unsigned long long kMaxTableBytes = 64ULL * 1024 * 1024;

} // namespace

LibraryExports::Answer LibraryExports::Defines(const std::string& linuxPath, const std::vector<std::string_view>& names)
{
    const ElfFile file(linuxPath);
    Elf64_Ehdr header{};
    if (!file.Read(0, sizeof(header), &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0)
        return Answer::Unreadable;
    std::string sectionBytes;
    // The section count is a 16-bit field, so this table stays under 4 MiB and needs no cap of its
    // own.
    if (!file.Read(header.e_shoff, static_cast<unsigned long long>(header.e_shnum) * sizeof(Elf64_Shdr), sectionBytes))
        return Answer::Unreadable;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    std::memcpy(sections.data(), sectionBytes.data(), sectionBytes.size());
    for (const Elf64_Shdr& symbols : sections) {
        if (symbols.sh_type != SHT_DYNSYM)
            continue;
        if (symbols.sh_link >= sections.size() || symbols.sh_entsize != sizeof(Elf64_Sym) ||
            symbols.sh_size > kMaxTableBytes || sections[symbols.sh_link].sh_size > kMaxTableBytes)
            return Answer::Unreadable;
        // For a dynamic symbol section, sh_link is the index of the string table that holds its
        // names.
        const Elf64_Shdr& strings = sections[symbols.sh_link];
        std::string symbolBytes;
        std::string stringBytes;
        if (!file.Read(symbols.sh_offset, symbols.sh_size, symbolBytes) ||
            !file.Read(strings.sh_offset, strings.sh_size, stringBytes))
            return Answer::Unreadable;
        size_t found = 0;
        std::vector<bool> seen(names.size(), false);
        for (size_t at = 0; at + sizeof(Elf64_Sym) <= symbolBytes.size(); at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol{};
            std::memcpy(&symbol, symbolBytes.data() + at, sizeof(symbol));
            const unsigned char binding = ELF64_ST_BIND(symbol.st_info);
            // Undefined entries are imports, so they don't count, and neither do data symbols or
            // local ones.
            if (symbol.st_shndx == SHN_UNDEF || ELF64_ST_TYPE(symbol.st_info) != STT_FUNC ||
                (binding != STB_GLOBAL && binding != STB_WEAK) || symbol.st_name >= stringBytes.size())
                continue;
            const char* start = stringBytes.data() + symbol.st_name;
            // The length is bounded by the rest of the table, as the last name may lack its
            // terminating zero.
            const std::string_view name(start, strnlen(start, stringBytes.size() - symbol.st_name));
            for (size_t i = 0; i < names.size(); ++i) {
                // A name is counted once per place in the list: a second symbol of the same name
                // adds nothing, while a name asked for twice fills both places from one symbol.
                if (!seen[i] && name == names[i]) {
                    seen[i] = true;
                    ++found;
                }
            }
        }
        return found == names.size() ? Answer::All : Answer::NotAll;
    }
    return Answer::NotAll; // no dynamic symbols: nothing exported
}

} // namespace hvr::hostprog
