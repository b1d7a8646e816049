#pragma once
// The phone book benchmarks' contacts: deterministic names in no order (a
// capital letter, three syllables, then the contact's number: "Kbadoel 17"),
// so that a download places each one somewhere among those before it.

#include <string>
#include <vector>

namespace bench {

inline std::vector<std::u16string> MakeContactNames(int count)
{
    static const char* kSyllables[] = {"ar", "ba", "ce", "do", "el", "fa", "gi", "ha", "in", "jo", "ka", "lu", "ma",
                                       "ne", "ol", "pa", "qu", "ri", "sa", "to", "ul", "ve", "wi", "xa", "yo", "za"};
    std::vector<std::u16string> names;
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int i = 0; i < count; ++i) {
        std::string name;
        name += static_cast<char>('A' + next() % 26);
        for (int s = 0; s < 3; ++s)
            name += kSyllables[next() % 26];
        name += " " + std::to_string(i);
        names.emplace_back(name.begin(), name.end());
    }
    return names;
}

} // namespace bench
