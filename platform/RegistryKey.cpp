/*
 * Keeps a key's sub-keys and values in maps indexed by folded name, while the stored object holds
 * the spelling it was created with. Keys are shared pointers, so a removed key lives on while
 * someone holds it, and the deleted flag, set down its whole branch, tells that holder.
 */
#include "platform/RegistryKey.h"

namespace hvr {

std::u16string RegistryKey::Fold(std::u16string_view name)
{
    std::u16string folded(name);
    for (char16_t& c : folded) {
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return folded;
}

void RegistryKey::MarkDeleted()
{
    m_deleted = true;
    for (auto& [folded, key] : m_keys) {
        if (key)
            key->MarkDeleted();
    }
}

RegistryKey::Ptr RegistryKey::Find(std::u16string_view name) const
{
    auto it = m_keys.find(Fold(name));
    return it == m_keys.end() ? nullptr : it->second;
}

RegistryKey::Ptr RegistryKey::Create(std::u16string_view name, bool& created)
{
    created = false;
    // A key at depth 511 can still get a child at 512; a key at 512 gets no new one, and null
    // comes back with created false.
    if (m_depth >= kMaxDepth && !Find(name))
        return nullptr;
    auto [it, inserted] = m_keys.try_emplace(Fold(name));
    if (inserted)
        it->second = std::make_shared<RegistryKey>(std::u16string(name), m_depth + 1);
    created = inserted;
    return it->second;
}

bool RegistryKey::Remove(std::u16string_view name)
{
    auto it = m_keys.find(Fold(name));
    if (it == m_keys.end())
        return false;
    // Marking must come before the erase, which ends the iterator and may free the key.
    if (it->second)
        it->second->MarkDeleted();
    m_keys.erase(it);
    return true;
}

const RegistryValue* RegistryKey::FindValue(std::u16string_view name) const
{
    auto it = m_values.find(Fold(name));
    return it == m_values.end() ? nullptr : &it->second;
}

void RegistryKey::SetValue(std::u16string_view name, DWORD type, std::vector<BYTE> data)
{
    auto [it, inserted] = m_values.try_emplace(Fold(name));
    // Overwriting replaces type and data but not the name: setting FOLDER after Folder still lists
    // Folder.
    if (inserted)
        it->second.name = std::u16string(name);
    it->second.type = type;
    it->second.data = std::move(data);
}

bool RegistryKey::RemoveValue(std::u16string_view name) { return m_values.erase(Fold(name)) > 0; }

RegistryRoots MakeEmptyRegistryRoots()
{
    RegistryRoots roots;
    for (size_t i = 0; i < kRegistryRootCount; ++i)
        roots[i] = std::make_shared<RegistryKey>(std::u16string(kRegistryRootNames[i]));
    return roots;
}

} // namespace hvr
