#pragma once
// Skins: the host's skin files ("X.qskin", LayoutFormat.md), which name the
// images of a skin in index order, and the image boxes made from them. A skin
// is read once, on its first look-up, and kept. Thread-safe.
//
// The host's IHostLayer answers LoadSkinImage and GetSkinImageCount with the
// operations of the same names below.

#include "host/IHVRImage.h"
#include "platform/Types.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <string_view>

namespace hvr::host {

class Skins {
public:
    // Size of an image whose skin line gives none.
    static constexpr int kDefaultImageWidth = 64;
    static constexpr int kDefaultImageHeight = 64;

    // A skin file's name ends in ".qskin" (any case); any other names a
    // picture file.
    static bool IsSkinFile(std::u16string_view path);
    // Whether a skin read before was found; nothing for one not read yet
    // (which this does not read). By name, or by its cache key
    // (TextFile::CacheKey of its device path).
    std::optional<bool> Known(std::u16string_view skin);
    std::optional<bool> KnownByKey(const std::u16string& key);
    // How many skins were read since the last Reset, and the cache keys of
    // those read after the first `from` of them, in reading order, each with
    // whether it was found.
    size_t Reads() const { return m_reads.load(); }
    std::vector<std::pair<std::u16string, bool>> ReadSince(size_t from);

    Skins();
    ~Skins();
    Skins(const Skins&) = delete;
    Skins& operator=(const Skins&) = delete;

    // Skins are named by a bare file name of the program folder or by a device
    // path. A missing skin has 0 images (and is reported once).
    int ImageCount(const WCHAR* skin);
    // The label of an image; empty for an index the skin does not name.
    std::u16string ImageLabel(const WCHAR* skin, int index);

    // Image `index` of a skin as a box labelled as the skin names it (a gap in
    // the skin's numbering gets "<skin>#<index>"), or, for a path that is not a
    // skin (not "*.qskin"), the picture file itself with index 0, labelled
    // with its file name and of the default size. S_OK with a new image (one
    // reference); otherwise *image is null and a debug line says why.
    HRESULT LoadSkinImage(const WCHAR* path, int index, IHVRImage** image);
    // The number of images of a skin; a missing skin gives 0 and E_FAIL.
    HRESULT GetSkinImageCount(const WCHAR* path, int* count);

    // Forgets every skin read so far (after the files changed).
    void Reset();

private:
    struct Skin;

    const Skin& Load(const std::u16string& name);

    std::mutex m_mutex;
    std::map<std::u16string, std::unique_ptr<Skin>> m_skins;
    std::vector<std::pair<std::u16string, bool>> m_readOrder;
    std::atomic<size_t> m_reads{0};
};

} // namespace hvr::host
