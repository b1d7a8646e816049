#pragma once
// One key of the in-memory registry: its sub-keys and values, each kept under
// its name folded to ASCII upper case, so lookups ignore case, enumeration
// runs by name without regard to case, and the case first written is kept.
// Not locked: the registry's own lock guards every tree it shares.

#include "platform/Types.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hvr {

struct RegistryValue {
    std::u16string name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

class RegistryKey {
public:
    using Ptr = std::shared_ptr<RegistryKey>;
    using KeyMap = std::map<std::u16string, Ptr>;
    using ValueMap = std::map<std::u16string, RegistryValue>;

    // Keys nest at most this deep below their root, as on the unit: every walk
    // of a tree (destruction, marking deleted, writing) recurses once per level,
    // so a deeper tree from a seed file or a caller is refused, not built.
    static constexpr size_t kMaxDepth = 512;

    explicit RegistryKey(std::u16string name, size_t depth = 0) : m_name(std::move(name)), m_depth(depth) {}

    static std::u16string Fold(std::u16string_view name);

    const std::u16string& Name() const { return m_name; }
    bool Deleted() const { return m_deleted; }
    // Marks this key and every key below it deleted; open handles then fail.
    void MarkDeleted();

    Ptr Find(std::u16string_view name) const;
    // The sub-key of that name, made when missing (created tells which); null
    // when a new key would lie deeper than kMaxDepth below the root.
    Ptr Create(std::u16string_view name, bool& created);
    // Removes the sub-key and marks it deleted; false when it is missing.
    bool Remove(std::u16string_view name);
    const KeyMap& SubKeys() const { return m_keys; }

    // The empty name is the key's default value.
    const RegistryValue* FindValue(std::u16string_view name) const;
    void SetValue(std::u16string_view name, DWORD type, std::vector<BYTE> data);
    bool RemoveValue(std::u16string_view name);
    const ValueMap& Values() const { return m_values; }

private:
    std::u16string m_name;
    size_t m_depth; // levels below the root (a root is 0)
    KeyMap m_keys;
    ValueMap m_values;
    bool m_deleted = false;
};

constexpr size_t kRegistryRootCount = 3;
// In the order of the predefined handles HKEY_CLASSES_ROOT, HKEY_CURRENT_USER,
// HKEY_LOCAL_MACHINE.
inline constexpr std::array<std::u16string_view, kRegistryRootCount> kRegistryRootNames = {
    u"HKEY_CLASSES_ROOT", u"HKEY_CURRENT_USER", u"HKEY_LOCAL_MACHINE"};
using RegistryRoots = std::array<RegistryKey::Ptr, kRegistryRootCount>;

RegistryRoots MakeEmptyRegistryRoots();

} // namespace hvr
